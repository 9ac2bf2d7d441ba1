/*
 * Gives widgets their name lookup, hit geometry, touch reporting and cloning. The touch methods
 * record the point and the highlight, then pass an event to the single listener if the widget is
 * enabled. clone calls createCloneInstance, copyProperties and copyChildren in that order, each
 * virtual so that a kind can supply its own part. Listener calls hold a reference to the widget,
 * because a callback may release it.
 */
#include "engine/ui/Widget.h"

#include "engine/ui/WidgetImage.h"

namespace eng {

RefPtr<Widget> Widget::create()
{
	return Node::make<Widget>();
}

Widget::Widget() = default;

Widget *Widget::findByName(const std::string &name)
{
	if(getName() == name)
		return this;
	for(Widget *child : getWidgetChildren())
		if(Widget *found = child->findByName(name))
			return found;
	return nullptr;
}

std::vector<Widget *> Widget::getWidgetChildren() const
{
	std::vector<Widget *> widgets;
	for(Node *child : getChildren())
		if(auto *widget = dynamic_cast<Widget *>(child))
			widgets.push_back(widget);
	return widgets;
}

bool Widget::removeChildByName(const std::string &name, bool cleanup)
{
	for(Widget *child : getWidgetChildren())
		if(child->getName() == name)
		{
			// Asks the child's actual parent, since an override of getWidgetChildren may list
			// widgets that hang from another node.
			child->getParent()->removeChild(child, cleanup);
			return true;
		}
	return false;
}

Vec2 Widget::getWorldCenter() const
{
	const Size &size = getContentSize();
	// A 100 by 40 widget gives the local point (50, 20), which the conversion then places in the
	// world.
	return convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

bool Widget::containsWorldPoint(const Vec2 &worldPoint) const
{
	const Size &size = getContentSize();
	// Converting the point instead of the rectangle keeps the test exact for rotated or scaled
	// widgets.
	return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

void Widget::addTapListener(TapListener listener)
{
	// An empty function clears the listener. Wrapped in the lambda below, it would look like a
	// real listener and throw when called.
	if(!listener)
	{
		touchListener = nullptr;
		return;
	}
	touchListener = [listener = std::move(listener)](Widget *sender, TouchEventType type) {
		if(type == TouchEventType::ended)
			listener(sender);
	};
}

RefPtr<Widget> Widget::clone() const
{
	RefPtr<Widget> copy = createCloneInstance();
	if(!copy)
		return nullptr;
	copy->copyProperties(*this);
	copy->copyChildren(*this);
	return copy;
}

void Widget::touchBegan(const Vec2 &point)
{
	touchStart = touchMove = point;
	// The points are already stored, so a disabled widget updates them without highlighting or
	// firing.
	if(!enabled)
		return;
	highlighted = true;
	fireTouchEvent(TouchEventType::began);
}

void Widget::touchMoved(const Vec2 &point)
{
	touchMove = point;
	if(!enabled)
		return;
	highlighted = containsWorldPoint(point);
	fireTouchEvent(TouchEventType::moved);
}

void Widget::touchEnded(const Vec2 &point, bool tapped)
{
	touchEnd = point;
	// Reset ahead of the enabled check, so a widget disabled in mid-press does not stay
	// highlighted.
	highlighted = false;
	if(!enabled)
		return;
	// A release that is no tap is reported as cancelled, which listeners set by addTapListener
	// ignore.
	if(!tapped)
	{
		fireTouchEvent(TouchEventType::cancelled);
		return;
	}
	// The widget may be freed by its listener: keep it for both calls.
	RefPtr<Widget> keep(this);
	// The kind reacts first, so a listener hearing `ended` sees the result, such as a text field
	// already attached.
	onTapped();
	fireTouchEvent(TouchEventType::ended);
}

void Widget::touchCancelled(const Vec2 &point)
{
	touchEnd = point;
	highlighted = false;
	if(!enabled)
		return;
	fireTouchEvent(TouchEventType::cancelled);
}

void Widget::cleanup()
{
	Node::cleanup();
	// Listeners usually hold their panel: a cleaned-up widget must not call back.
	touchListener = nullptr;
}

RefPtr<Widget> Widget::createCloneInstance() const
{
	return Widget::create();
}

void Widget::copyProperties(const Widget &from)
{
	setName(from.getName());
	setTag(from.getTag());
	setPosition(from.getPosition());
	setAnchorPoint(from.getAnchorPoint());
	ignoreAnchorPointForPosition(from.isIgnoreAnchorPointForPosition());
	setContentSize(from.getContentSize());
	setScaleX(from.getScaleX());
	setScaleY(from.getScaleY());
	setRotation(from.getRotation());
	setVisible(from.isVisible());
	setOpacity(from.getOpacity());
	setColor(from.getColor());
	setZOrder(from.getZOrder());
	setUserObject(from.getUserObject());
	setUserData(from.getUserData());
	// The highlight and touch points are left out: they describe a touch on the source, not the
	// copy.
	userText = from.userText;
	touchEnabled = from.touchEnabled;
	enabled = from.enabled;
	bright = from.bright;
	clipping = from.clipping;
}

void Widget::addChildClonesOf(const Widget &from)
{
	// Each clone brings its own descendants. A child whose clone is null is skipped together with
	// its subtree.
	for(Widget *child : from.getWidgetChildren())
		if(RefPtr<Widget> copy = child->clone())
			addChild(copy, child->getZOrder(), child->getTag());
}

void Widget::copyChildren(const Widget &from)
{
	addChildClonesOf(from);
}

void Widget::adoptSizeOf(const WidgetImage &image)
{
	if(getContentSize() == Size())
		setContentSize(image.naturalSize());
}

void Widget::fireTouchEvent(TouchEventType type)
{
	// Copies: the listener may replace itself or free the widget.
	RefPtr<Widget> keep(this);
	TouchListener listener = touchListener;
	if(listener)
		listener(this, type);
}

} // namespace eng
