/*
 * Routes each touch to the widget it began on. The hit test picks the front-most candidate, and
 * `touches` remembers it by touch id with its nearest drag container, so later moves reach it even
 * outside its rectangle. Once a move exceeds kDragThreshold from the start, the widget is
 * cancelled and the container receives the rest. Callbacks may change the layer or its touches, so
 * handlers hold references and work on copies of the state.
 */
#include "engine/ui/WidgetLayer.h"

#include "engine/input/Touch.h"

namespace eng {

namespace {

Widget *hitTestTree(Widget *widget, const Vec2 &point)
{
	if(!widget->isVisible())
		return nullptr;
	// A clipping widget rules out its whole subtree for points outside it; without clipping,
	// children that stick out can still be hit.
	if(widget->isClippingEnabled() && !widget->containsWorldPoint(point))
		return nullptr;
	// Front to back: the last child in drawing order is on top.
	std::vector<Widget *> children = widget->getWidgetChildren();
	for(auto it = children.rbegin(); it != children.rend(); ++it)
		if(Widget *hit = hitTestTree(*it, point))
			return hit;
	// Reached after the children have declined, so a button wins over the panel it sits on.
	if(widget->isTouchEnabled() && widget->containsWorldPoint(point))
		return widget;
	return nullptr;
}

Widget *dragContainerOf(Widget *widget)
{
	// Begins with the widget itself, so a container touched on its bare area can drag. The climb
	// ends at the first ancestor that is not a widget.
	for(Node *node = widget; node; node = node->getParent())
	{
		auto *candidate = dynamic_cast<Widget *>(node);
		if(!candidate)
			break;
		if(candidate->isDragContainer() && candidate->isTouchEnabled() && candidate->isEnabled())
			return candidate;
	}
	return nullptr;
}

} // namespace

RefPtr<WidgetLayer> WidgetLayer::create()
{
	return Node::make<WidgetLayer>();
}

bool WidgetLayer::init()
{
	if(!Layer::init())
		return false;
	setTouchPriority(0);
	setSwallowsTouches(true);
	setTouchEnabled(true);
	return true;
}

void WidgetLayer::addWidget(Widget *widget)
{
	addChild(widget);
}

void WidgetLayer::addWidget(Widget *widget, int z)
{
	addChild(widget, z);
}

void WidgetLayer::removeWidget(Widget *widget, bool cleanup)
{
	removeChild(widget, cleanup);
}

void WidgetLayer::removeAllWidgets()
{
	// Walks a copy of the list, because removeChild alters the original.
	for(Node *child : std::vector<Node *>(getChildren()))
		if(dynamic_cast<Widget *>(child))
			removeChild(child, true);
}

Widget *WidgetLayer::findByName(const std::string &name) const
{
	for(Node *child : getChildren())
		if(auto *widget = dynamic_cast<Widget *>(child))
			if(Widget *found = widget->findByName(name))
				return found;
	return nullptr;
}

Widget *WidgetLayer::hitTest(const Vec2 &worldPoint) const
{
	if(!isVisibleInTree())
		return nullptr;
	const std::vector<Node *> &children = getChildren();
	for(auto it = children.rbegin(); it != children.rend(); ++it)
		if(auto *widget = dynamic_cast<Widget *>(*it))
			if(Widget *hit = hitTestTree(widget, worldPoint))
				return hit;
	return nullptr;
}

bool WidgetLayer::onTouchBegan(Touch *touch)
{
	RefPtr<WidgetLayer> keep(this);
	Vec2 point = touch->getLocation();
	Widget *hit = hitTest(point);
	if(!hit)
		return false;
	TouchState &state = touches[touch->getId()];
	state = TouchState{hit, dragContainerOf(hit), false, point, point};
	// A separate reference: the listener may cause this entry to be erased, which would leave
	// `state` dangling.
	RefPtr<Widget> widget = state.widget;
	widget->touchBegan(point);
	return true;
}

void WidgetLayer::onTouchMoved(Touch *touch)
{
	RefPtr<WidgetLayer> keep(this);
	auto it = touches.find(touch->getId());
	if(it == touches.end())
		return;
	Vec2 point = touch->getLocation();
	// Copy: the listener may end this touch or start others.
	TouchState state = it->second;
	// Written before any callback, after which `it` may no longer be valid. The copy still holds
	// the previous point for the delta below.
	it->second.last = point;
	if(!state.dragging && state.container && (point - state.start).length() > kDragThreshold)
	{
		it->second.dragging = true;
		// A drag is never a tap: the widget hears it cancelled.
		state.widget->touchCancelled(point);
		// The first delta covers the whole way from the start, so the content catches up: if a
		// touch from x 100 starts dragging at 130 it passes 30, and a move to 135 then passes 5.
		state.container->dragBy(point - state.start);
		return;
	}
	if(state.dragging)
		state.container->dragBy(point - state.last);
	else
		state.widget->touchMoved(point);
}

bool WidgetLayer::takeTouch(int id, TouchState &state)
{
	auto it = touches.find(id);
	if(it == touches.end())
		return false;
	state = it->second;
	// Erased before the caller notifies anyone, so a listener that re-enters the layer does not
	// find a finished touch.
	touches.erase(it);
	return true;
}

void WidgetLayer::onTouchEnded(Touch *touch)
{
	RefPtr<WidgetLayer> keep(this);
	TouchState state;
	if(!takeTouch(touch->getId(), state))
		return;
	Vec2 point = touch->getLocation();
	if(state.dragging)
	{
		state.container->dragEnded(state.start, point);
		return;
	}
	Widget *widget = state.widget.get();
	// Checked afresh at release, since the widget may have been hidden, moved or made untouchable
	// during the touch; the end is then reported as cancelled.
	bool tapped = isVisibleInTree() && widget->isVisibleInTree() && widget->isTouchEnabled() &&
		widget->containsWorldPoint(point);
	widget->touchEnded(point, tapped);
}

void WidgetLayer::onTouchCancelled(Touch *touch)
{
	RefPtr<WidgetLayer> keep(this);
	TouchState state;
	if(!takeTouch(touch->getId(), state))
		return;
	if(state.dragging)
		state.container->dragEnded(state.start, state.start);
	else
		state.widget->touchCancelled(touch->getLocation());
}

void WidgetLayer::onExit()
{
	// Touches in progress die with the layer's place in the scene.
	touches.clear();
	Layer::onExit();
}

} // namespace eng
