#pragma once

#include "engine/ui/Layout.h"

#include <functional>
#include <vector>

namespace eng {

enum class PageViewEvent { turning };

// Pages side by side, one shown at a time; each page is a layout of the
// view's size, and the pages are the view's widget children in order. A
// horizontal drag of more than a quarter of the width turns one page.
class PageView : public Layout
{
public:
	using EventListener = std::function<void(PageView *sender, PageViewEvent event)>;

	static RefPtr<PageView> create();

	const char *getKind() const override { return "pageview"; }
	// "page 2 of 3", counting from 1.
	std::string getDisplayState() const override;

	// The page takes the view's size.
	void addPage(Layout *page);
	void removePage(Layout *page);
	void removeAllPages();
	std::vector<Layout *> getPages() const;
	size_t getPageCount() const { return getPages().size(); }
	Layout *getPage(size_t index) const;
	// Clamped to the pages; fires the turning event when the page changes.
	void scrollToPage(size_t index);
	size_t getCurPageIndex() const { return currentPage; }

	void setContentSize(const Size &size) override;
	bool isDragContainer() const override { return true; }
	void dragBy(const Vec2 &delta) override;
	void dragEnded(const Vec2 &start, const Vec2 &end) override;

	void addEventListener(EventListener listener) { eventListener = std::move(listener); }
	void cleanup() override;

protected:
	RefPtr<Widget> createCloneInstance() const override;
	void copyProperties(const Widget &from) override;
	void copyChildren(const Widget &from) override;

private:
	// Puts every page at its place for the current page and drag offset.
	void layoutPages();

	size_t currentPage = 0;
	float dragOffset = 0;
	EventListener eventListener;
};

} // namespace eng
