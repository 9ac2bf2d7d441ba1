#pragma once

#include "engine/ui/Layout.h"

namespace eng {

enum class ScrollDirection { vertical, horizontal, both };

// A view onto a larger inner container that moves. Children added to the
// scroll view go into the inner container (use getInnerContainer() to walk
// them); the view's own size is its content size. Children outside the view
// are not hit.
class ScrollView : public Layout
{
public:
	static RefPtr<ScrollView> create();
	bool init() override;

	const char *getKind() const override { return "scrollview"; }

	using Node::addChild;
	void addChild(Node *child, int z, int tag) override;
	void removeChild(Node *child, bool cleanup = true) override;
	void removeAllChildren() override;
	void removeAllChildrenWithCleanup(bool cleanup) override;
	bool removeChildByName(const std::string &name, bool cleanup = true) override;

	// The view size; the inner container grows to cover it.
	void setContentSize(const Size &size) override;
	Layout *getInnerContainer() const { return inner.get(); }
	// At least the view size; the top of the content is put at the top of the
	// view, as a list is read from the top.
	void setInnerContainerSize(const Size &size);
	const Size &getInnerContainerSize() const { return inner->getContentSize(); }
	// Not clamped: game code may move the content anywhere.
	void setInnerContainerPosition(const Vec2 &position) { inner->setPosition(position); }
	const Vec2 &getInnerContainerPosition() const { return inner->getPosition(); }
	void setDirection(ScrollDirection value) { direction = value; }
	ScrollDirection getDirection() const { return direction; }

	// A drag moves the content along the direction, keeping the view covered.
	bool isDragContainer() const override { return true; }
	void dragBy(const Vec2 &delta) override;

protected:
	RefPtr<Widget> createCloneInstance() const override;
	void copyProperties(const Widget &from) override;
	void copyChildren(const Widget &from) override;

private:
	RefPtr<Layout> inner;
	ScrollDirection direction = ScrollDirection::vertical;
};

} // namespace eng
