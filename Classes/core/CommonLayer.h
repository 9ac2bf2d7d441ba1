#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/WidgetLayer.h"

#include <functional>
#include <vector>

// Base of every modal panel that opens over the hub: a black backdrop that
// dims to opacity 180 within 0.2 s of entering the scene, a widget layer for
// the panel's layout, and touch handling that claims every touch (priority
// -10, swallowing) and hands it to the panel's own widgets only.
//
// Opening: a panel's initWithTag(tag) starts with CommonLayer::initWithTag,
// then loads its layout into guiLayer; the opener autoreleases it and adds it
// to the scene. Closing: closeLayer(). The scene and the LayerManager each
// hold one reference while the panel is open.
class CommonLayer : public eng::LayerColor
{
public:
	static constexpr int kTouchPriority = -10;
	static constexpr uint8_t kBackdropOpacity = 180;
	static constexpr float kBackdropFade = 0.2f;

	CommonLayer();
	~CommonLayer() override;

	// The engine layer's set-up, then the widget layer; true.
	bool init() override;
	// init(), the node tag, registration with the LayerManager: the first
	// steps of every panel's own initWithTag. False when init() fails.
	bool initWithTag(int tag);
	// Runs the close hooks, then drops this panel from the LayerManager and
	// from its parent. May free the panel: touch nothing of it afterwards.
	void closeLayer();
	// Runs once when the panel closes, before it leaves (the hub shows its
	// widget layer again for a panel it hid the layer for).
	void addCloseHook(std::function<void()> hook);

	// A new panel of type T after T::initWithTag(tag), autoreleased; null when
	// that fails.
	template <class T>
	static eng::RefPtr<T> createWithTag(int tag);

	bool onTouchBegan(eng::Touch *touch) override;
	void onTouchMoved(eng::Touch *touch) override;
	void onTouchEnded(eng::Touch *touch) override;
	void onTouchCancelled(eng::Touch *touch) override;

	eng::WidgetLayer *getGuiLayer() const { return guiLayer; }

protected:
	// Null until init().
	eng::RefPtr<eng::WidgetLayer> guiLayer;
	// The window size when the panel was built.
	eng::Size winSize;

private:
	std::vector<std::function<void()>> closeHooks;
};

template <class T>
eng::RefPtr<T> CommonLayer::createWithTag(int tag)
{
	// The creator's reference goes to the pool, as Node::make does.
	T *panel = new T();
	if(!panel->initWithTag(tag))
	{
		panel->release();
		return nullptr;
	}
	panel->autorelease();
	return eng::RefPtr<T>(panel);
}
