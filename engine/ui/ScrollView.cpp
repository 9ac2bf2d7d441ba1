/*
 * Keeps its content in one inner Layout and forwards added and removed children to it, so moving
 * that container scrolls everything at once. init must have succeeded before children or the inner
 * size are touched.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace eng {

RefPtr<ScrollView> ScrollView::create()
{
	return Node::make<ScrollView>();
}

bool ScrollView::init()
{
	if(!Layout::init())
		return false;
	inner = Layout::create();
	if(!inner)
		return false;
	// The base version is named because the override would add the container to itself.
	Node::addChild(inner, 0, kInvalidTag);
	setClippingEnabled(true);
	setTouchEnabled(true);
	return true;
}

void ScrollView::addChild(Node *child, int z, int tag)
{
	inner->addChild(child, z, tag);
}

void ScrollView::removeChild(Node *child, bool cleanup)
{
	if(child == inner.get() || (child && child->getParent() == this))
		Node::removeChild(child, cleanup);
	else
		inner->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren()
{
	inner->removeAllChildren();
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
	inner->removeAllChildrenWithCleanup(cleanup);
}

bool ScrollView::removeChildByName(const std::string &name, bool cleanup)
{
	return inner->removeChildByName(name, cleanup);
}

void ScrollView::setContentSize(const Size &size)
{
	Layout::setContentSize(size);
	// Before init has made the container, only the view's own size is set.
	if(inner)
		setInnerContainerSize(inner->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size &size)
{
	const Size &view = getContentSize();
	Size covered(std::max(size.width, view.width), std::max(size.height, view.height));
	inner->setContentSize(covered);
	// A view 100 high with content 300 high gives y = -200; x is kept.
	inner->setPosition(inner->getPositionX(), view.height - covered.height);
}

void ScrollView::dragBy(const Vec2 &delta)
{
	const Size &view = getContentSize();
	const Size &content = inner->getContentSize();
	Vec2 position = inner->getPosition();
	// A view 100 wide over content 300 wide keeps x in -200..0. The min stops the lower bound from
	// passing 0, as std::clamp requires ordered bounds.
	if(direction != ScrollDirection::vertical)
		position.x = std::clamp(position.x + delta.x, std::min(0.f, view.width - content.width), 0.f);
	if(direction != ScrollDirection::horizontal)
		position.y = std::clamp(position.y + delta.y, std::min(0.f, view.height - content.height), 0.f);
	inner->setPosition(position);
}

RefPtr<Widget> ScrollView::createCloneInstance() const
{
	return ScrollView::create();
}

void ScrollView::copyProperties(const Widget &from)
{
	Layout::copyProperties(from);
	const ScrollView &other = static_cast<const ScrollView &>(from);
	direction = other.direction;
	// Size before position, because setting the size changes y.
	setInnerContainerSize(other.getInnerContainerSize());
	inner->setPosition(other.getInnerContainerPosition());
}

void ScrollView::copyChildren(const Widget &from)
{
	const ScrollView &other = static_cast<const ScrollView &>(from);
	// The clone's init has made its own container, so just the contents are cloned.
	inner->addChildClonesOf(*other.inner);
}

} // namespace eng
