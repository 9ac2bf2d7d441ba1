/*
 * Shows one page of a row by shifting the whole row. The pages are the view's Layout children, so
 * child order is page order and no separate list is kept. Page turns, drags and resizes all end in
 * layoutPages, which works out every position afresh from currentPage and dragOffset.
 */
#include "engine/ui/PageView.h"

#include <string>

namespace eng {

RefPtr<PageView> PageView::create()
{
	RefPtr<PageView> view = Node::make<PageView>();
	if(view)
	{
		view->setTouchEnabled(true);
		view->setClippingEnabled(true);
	}
	return view;
}

std::string PageView::getDisplayState() const
{
	return "page " + std::to_string(currentPage + 1) + " of " + std::to_string(getPageCount());
}

void PageView::addPage(Layout *page)
{
	if(!page)
		return;
	page->setContentSize(getContentSize());
	addChild(page);
	layoutPages();
}

void PageView::removePage(Layout *page)
{
	if(!page || page->getParent() != this)
		return;
	removeChild(page, true);
	// Clamps the index again: removing the last of 3 pages while at index 2 moves to index 1 and
	// fires the event.
	scrollToPage(currentPage);
	layoutPages();
}

void PageView::removeAllPages()
{
	// getPages returns a separate vector, so removing children does not disturb the loop.
	for(Layout *page : getPages())
		removeChild(page, true);
	currentPage = 0;
}

std::vector<Layout *> PageView::getPages() const
{
	std::vector<Layout *> pages;
	for(Widget *child : getWidgetChildren())
		if(auto *page = dynamic_cast<Layout *>(child))
			pages.push_back(page);
	return pages;
}

Layout *PageView::getPage(size_t index) const
{
	std::vector<Layout *> pages = getPages();
	return index < pages.size() ? pages[index] : nullptr;
}

void PageView::scrollToPage(size_t index)
{
	size_t count = getPageCount();
	size_t target = count == 0 ? 0 : (index < count ? index : count - 1);
	bool changed = target != currentPage;
	currentPage = target;
	dragOffset = 0;
	layoutPages();
	if(!changed)
		return;
	// The listener may release the view or replace itself, so a reference and a copy of the
	// function are held through the call.
	RefPtr<Widget> keep(this);
	EventListener listener = eventListener;
	if(listener)
		listener(this, PageViewEvent::turning);
}

void PageView::setContentSize(const Size &size)
{
	Layout::setContentSize(size);
	for(Layout *page : getPages())
		page->setContentSize(size);
	layoutPages();
}

void PageView::dragBy(const Vec2 &delta)
{
	dragOffset += delta.x;
	layoutPages();
}

void PageView::dragEnded(const Vec2 &start, const Vec2 &end)
{
	float moved = end.x - start.x;
	// At width 400, a drag of exactly 100 springs back and 101 turns the page.
	float threshold = getContentSize().width / 4;
	if(moved < -threshold && currentPage + 1 < getPageCount())
		scrollToPage(currentPage + 1);
	else if(moved > threshold && currentPage > 0)
		scrollToPage(currentPage - 1);
	else
		scrollToPage(currentPage);
}

void PageView::cleanup()
{
	Layout::cleanup();
	eventListener = nullptr;
}

RefPtr<Widget> PageView::createCloneInstance() const
{
	return Node::make<PageView>();
}

void PageView::copyProperties(const Widget &from)
{
	Layout::copyProperties(from);
	currentPage = static_cast<const PageView &>(from).currentPage;
}

void PageView::copyChildren(const Widget &from)
{
	Layout::copyChildren(from);
	layoutPages();
}

void PageView::layoutPages()
{
	float width = getContentSize().width;
	std::vector<Layout *> pages = getPages();
	// With width 100 and index 1 current, the first three pages stand at -100, 0 and 100, plus the
	// drag.
	for(size_t i = 0; i < pages.size(); ++i)
		pages[i]->setPosition((static_cast<float>(i) - static_cast<float>(currentPage)) * width + dragOffset, 0);
}

} // namespace eng
