#pragma once

#include "Classes/core/LayerTags.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/WidgetLayer.h"

#include <string>

// The one message box: every notice of the game (errors, refusals,
// successes) goes through MsgBox. It shows one short text over the running
// scene, fades it out over one second and takes itself out of the scene;
// while it shows it claims every touch (priority -130, swallowing). A message
// that arrives while one is showing only restarts the fade.
//
// The box is built on the first GetInstance() and kept for the whole run; it
// belongs to at most one scene at a time and survives the scene it was shown
// on (a later message moves it to the running scene).
class SystemLayer : public eng::Layer
{
public:
	static constexpr int kTag = TAG_MSG_BOX;
	static constexpr int kZOrder = Z_MSG_BOX;
	static constexpr int kTouchPriority = -130;
	static constexpr float kFadeSeconds = 1.0f;

	static SystemLayer *GetInstance();
	// Takes the box out of its scene and frees it; the next GetInstance()
	// builds a new one. Tests call it so that each starts clean.
	static void Destroy();

	// Shows `text`: the language text when it is a key of the language file,
	// else the text itself. The title is not shown. Does nothing without a
	// running scene or when "msgbox.json" could not be loaded.
	void MsgBox(std::string text, std::string title);
	// End of the fade: hides the box and takes it out of its scene.
	void removeJson(eng::Node *sender);
	// Like removeJson, whether or not the layout exists.
	void hidden(eng::Ref *sender);
	// Does nothing.
	void Alert(std::string text, std::string title);

	bool init() override;
	bool onTouchBegan(eng::Touch *touch) override;

	eng::WidgetLayer *getGuiLayer() const { return guiLayer; }
	// Null when "msgbox.json" was missing or its root is no layout.
	eng::Layout *getMsgLayout() const { return msgLayout; }

	SystemLayer() = default;

protected:
	~SystemLayer() override;

private:
	// Hidden and out of every scene, kept for the next message.
	void detach();

	eng::RefPtr<eng::WidgetLayer> guiLayer;
	eng::RefPtr<eng::Layout> msgLayout;
};
