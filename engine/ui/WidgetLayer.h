#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

#include <map>
#include <string>

namespace eng {

// A layer that hosts widget trees and delivers touches to them. It joins the
// touch router at priority 0, swallowing, while it is in the running scene,
// and claims a touch only when the touch begins on a widget: the front-most
// one that is visible with all its ancestors, touch enabled and under the
// point. A tap is a touch that began on a widget and ended inside it; a
// touch that moves further than a few points inside a scroll or page view
// becomes a drag of that view instead. Its touch hooks are public, so a
// panel can forward its own touches to it by hand.
class WidgetLayer : public Layer
{
public:
	static constexpr float kDragThreshold = 10;

	static RefPtr<WidgetLayer> create();
	bool init() override;

	// Hosting: widget trees are children of the layer (retained).
	void addWidget(Widget *widget);
	void addWidget(Widget *widget, int z);
	void removeWidget(Widget *widget, bool cleanup = true);
	void removeAllWidgets();
	// Searches the hosted trees in child order (depth-first pre-order).
	Widget *findByName(const std::string &name) const;
	template <class T>
	T *findByName(const std::string &name) const { return dynamic_cast<T *>(findByName(name)); }

	// The widget a touch at the world point would reach, or null.
	Widget *hitTest(const Vec2 &worldPoint) const;

	bool onTouchBegan(Touch *touch) override;
	void onTouchMoved(Touch *touch) override;
	void onTouchEnded(Touch *touch) override;
	void onTouchCancelled(Touch *touch) override;
	void onExit() override;

private:
	struct TouchState
	{
		RefPtr<Widget> widget;
		// The nearest scroll or page view around the widget, if any.
		RefPtr<Widget> container;
		bool dragging = false;
		Vec2 start;
		Vec2 last;
	};

	// Moves the state of an ending touch out of the map; false when unknown.
	bool takeTouch(int id, TouchState &state);

	std::map<int, TouchState> touches;
};

} // namespace eng
