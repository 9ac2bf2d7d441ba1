/*
 * Checks the widget classes by calling them directly, with no touch router involved. Trees are
 * built from named widgets, then searched, cloned, scrolled or edited, and the results are read
 * back through getters or counted by listeners. Three rules run through the tests: names are
 * resolved in child order, a clone takes over properties and children but not behaviour, and out
 * of range input is brought back into range rather than refused.
 */
#include "engine/ui/Widget.h"

#include "engine/scene/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "tests/engine/scene/DirectorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using eng::RefPtr;

// An action that never ends, to see whether a clone runs it too.
class Endless : public eng::Action
{
public:
	static RefPtr<Endless> create() { return RefPtr<Endless>::adopt(new Endless()); }
	void step(int64_t) override {}
	// Because it never finishes, the count of running actions on the original stays at 1, and a 0
	// on the clone can only mean that the action was not carried over.
	bool isDone() const override { return false; }
};

// Adds only the named() helper; DirectorFixture supplies the surroundings that actions and the
// keyboard field need.
class WidgetTest : public DirectorFixture
{
protected:
	template <class T>
	RefPtr<T> named(const char *name, eng::Widget *parent = nullptr)
	{
		// With a parent, the tree keeps the widget alive, so callers may drop the result, as in
		// named<Button>("dup", a)->setTag(2). Without one, the returned reference is what holds it
		// and must be kept.
		RefPtr<T> widget = T::create();
		widget->setName(name);
		if(parent)
			parent->addChild(widget);
		return widget;
	}
};

TEST_F(WidgetTest, FindByNameIsPreOrderFromItselfAndTakesTheFirstMatch)
{
	// root
	//   a (tag 1)
	//     dup (tag 2)
	//   dup (tag 3)
	//   b
	//     dup (tag 4)
	RefPtr<eng::Layout> root = named<eng::Layout>("root");
	// The tags tell the equally named widgets apart, so each check can say which "dup" was found.
	RefPtr<eng::Layout> a = named<eng::Layout>("a", root);
	a->setTag(1);
	named<eng::Button>("dup", a)->setTag(2);
	named<eng::Text>("dup", root)->setTag(3);
	RefPtr<eng::Layout> b = named<eng::Layout>("b", root);
	named<eng::Text>("dup", b)->setTag(4);

	EXPECT_EQ(root->findByName("root"), root.get());
	ASSERT_NE(root->findByName("dup"), nullptr);
	EXPECT_EQ(root->findByName("dup")->getTag(), 2) << "the one deep in the first child comes before the later sibling";
	EXPECT_EQ(b->findByName("dup")->getTag(), 4) << "the search starts at the widget it is asked of";
	EXPECT_EQ(root->findByName("missing"), nullptr);
	// The first "dup" is the button with tag 2. Asking for a Text gives null although two Texts of
	// that name follow, because the type is applied after the search has stopped.
	EXPECT_EQ(root->findByName<eng::Text>("dup"), nullptr) << "a checked cast of the first match, not a search by kind";
	EXPECT_NE(root->findByName<eng::Button>("dup"), nullptr);

	// Z order decides child order, arrival breaks ties.
	RefPtr<eng::Layout> front = named<eng::Layout>("front");
	// Added last but with z -1, so it comes before a and b, and its "dup" with tag 5 is now the
	// first one met.
	root->addChild(front, -1);
	named<eng::Text>("dup", front)->setTag(5);
	EXPECT_EQ(root->findByName("dup")->getTag(), 5);

	EXPECT_TRUE(root->removeChildByName("a"));
	EXPECT_FALSE(root->removeChildByName("a"));
	// The same answer before and after removing "a" shows that the lookup had already stopped in
	// "front".
	EXPECT_EQ(root->findByName("dup")->getTag(), 5);
}

TEST_F(WidgetTest, CloneKeepsKindPropertiesNamesAndChildrenButNoListenersOrActions)
{
	RefPtr<eng::Layout> item = named<eng::Layout>("sv_item");
	item->setSize({175, 300});
	item->setPosition(10, 20);
	// Hidden here and disabled further down, the opposite of how widgets start, so a clone that
	// merely created fresh widgets would fail the checks.
	item->setVisible(false);
	item->setUserText("42");
	RefPtr<eng::Button> button = named<eng::Button>("btn_challenge", item);
	button->setTitleText("Go");
	button->loadTextures("n.png", "p.png", "", eng::TextureSource::frame);
	button->setEnabled(false);
	int taps = 0;
	button->addTapListener([&](eng::Widget *) { ++taps; });
	RefPtr<eng::CheckBox> box = named<eng::CheckBox>("cb", item);
	box->setSelectedState(true);
	box->addEventListener([&](eng::CheckBox *, eng::CheckBoxEvent) { ++taps; });
	named<eng::Text>("label_name", item)->setText("Level 1");
	item->runAction(Endless::create());
	// Without this precondition the zero expected of the copy would prove nothing.
	ASSERT_EQ(item->getNumberOfRunningActions(), 1u);

	RefPtr<eng::Widget> copy = item->clone();
	ASSERT_NE(copy, nullptr);
	EXPECT_NE(copy.get(), item.get());
	EXPECT_STREQ(copy->getKind(), "layout");
	EXPECT_EQ(copy->getSize(), eng::Size(175, 300));
	EXPECT_EQ(copy->getPosition(), eng::Vec2(10, 20));
	EXPECT_FALSE(copy->isVisible());
	EXPECT_EQ(copy->getUserText(), "42");
	EXPECT_EQ(copy->getNumberOfRunningActions(), 0u);

	auto *buttonCopy = copy->findByName<eng::Button>("btn_challenge");
	ASSERT_NE(buttonCopy, nullptr);
	// The children must be new objects too, not the template's children hung into a second parent.
	EXPECT_NE(buttonCopy, button.get());
	EXPECT_EQ(buttonCopy->getTitleText(), "Go");
	EXPECT_EQ(buttonCopy->getPressedImage().path, "p.png");
	EXPECT_EQ(buttonCopy->getNormalImage().source, eng::TextureSource::frame);
	EXPECT_FALSE(buttonCopy->isEnabled());
	// Listeners capture whatever their owner needed, so a copy starts without them and whoever
	// clones a template has to add its own. The original keeps its listener, as the last line
	// checks.
	EXPECT_FALSE(buttonCopy->hasTouchListener());
	EXPECT_TRUE(copy->findByName<eng::CheckBox>("cb")->getSelectedState());
	EXPECT_EQ(copy->findByName<eng::Text>("label_name")->getText(), "Level 1");
	// The button, the check box and the label: each direct child is copied once.
	EXPECT_EQ(copy->getWidgetChildren().size(), 3u);

	// The copy is independent of its template.
	copy->findByName<eng::Text>("label_name")->setText("Level 2");
	EXPECT_EQ(item->findByName<eng::Text>("label_name")->getText(), "Level 1");
	EXPECT_TRUE(button->hasTouchListener());
}

TEST_F(WidgetTest, ScrollViewKeepsChildrenInItsInnerContainerAndClonesThem)
{
	RefPtr<eng::ScrollView> list = named<eng::ScrollView>("sv_serverlist");
	list->setSize({400, 300});
	// Adding to the list really adds to its inner container, and lookup and removal by name go
	// through to it, so callers need not know about the extra level.
	named<eng::Layout>("sv_item", list)->setSize({200, 50});
	EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 1u);
	EXPECT_NE(list->findByName("sv_item"), nullptr);

	// A taller content starts with its top at the top of the view.
	list->setInnerContainerSize({400, 1000});
	// The container's origin is its lower-left corner, so lining up the tops takes 300 - 1000 =
	// -700.
	EXPECT_EQ(list->getInnerContainerPosition(), eng::Vec2(0, -700));
	// A smaller one still covers the view.
	list->setInnerContainerSize({100, 100});
	// Each side is raised to at least the view's: 100 x 100 becomes 400 x 300.
	EXPECT_EQ(list->getInnerContainerSize(), eng::Size(400, 300));

	// Set back to a size other than the view's, so the clone has to copy it and cannot reach it by
	// default.
	list->setInnerContainerSize({400, 1000});
	RefPtr<eng::Widget> copy = list->clone();
	auto *scrollCopy = dynamic_cast<eng::ScrollView *>(copy.get());
	ASSERT_NE(scrollCopy, nullptr);
	EXPECT_EQ(scrollCopy->getInnerContainerSize(), eng::Size(400, 1000));
	// Exactly one child: the clone must fill its own inner container without adding the item twice
	// or nesting one container in another.
	EXPECT_EQ(scrollCopy->getInnerContainer()->getChildrenCount(), 1u);
	EXPECT_NE(scrollCopy->findByName("sv_item"), nullptr);

	EXPECT_TRUE(list->removeChildByName("sv_item"));
	EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(WidgetTest, TextFieldHonoursMaxLengthInCharactersAndReportsEachChange)
{
	RefPtr<eng::TextField> field = named<eng::TextField>("input_content");
	std::vector<eng::TextFieldEvent> events;
	field->addEventListener([&](eng::TextField *sender, eng::TextFieldEvent event) {
		EXPECT_EQ(sender, field.get());
		events.push_back(event);
	});
	// The limit counts characters, not bytes. "ab" leaves room for two more, and the two that fit
	// take three bytes each, so the text is 4 characters in 8 bytes.
	field->setMaxLength(4);
	field->attachWithIME();
	field->insertText("ab");
	field->insertText("\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97"); // three CJK characters, only two fit
	EXPECT_EQ(field->getText(), "ab\xE4\xBD\xA0\xE5\xA5\xBD");
	field->insertText("x"); // full: nothing happens
	field->deleteBackward();  // removes one whole character
	EXPECT_EQ(field->getText(), "ab\xE4\xBD\xA0");
	field->detachWithIME();
	using E = eng::TextFieldEvent;
	// Five events: an insert cut short by the limit still reports once, while the "x" that did not
	// fit at all reports nothing.
	EXPECT_EQ(events, (std::vector<E>{E::attachWithIME, E::insertText, E::insertText, E::deleteBackward,
		E::detachWithIME}));
	// Pins the number behind the enumerator, so a change of its value is noticed here.
	EXPECT_EQ(static_cast<int>(E::deleteBackward), 3);

	field->setPasswordEnabled(true);
	// One star per character: the text is 3 characters but 5 bytes.
	EXPECT_EQ(field->getDisplayText(), "***");
	field->setText("");
	field->deleteBackward();
	field->setPlaceHolder("type here");
	// The placeholder is shown as it is, even with password display switched on.
	EXPECT_EQ(field->getDisplayText(), "type here");
	// Still the five from before, so setting the text from code is silent as well.
	EXPECT_EQ(events.size(), 5u) << "deleting from an empty field fires nothing";

	// The keyboard serves one field: attaching another detaches this one.
	field->attachWithIME();
	RefPtr<eng::TextField> other = named<eng::TextField>("other");
	other->attachWithIME();
	EXPECT_FALSE(field->isAttachedWithIME());
	EXPECT_EQ(events.back(), E::detachWithIME);
	EXPECT_EQ(eng::TextField::getAttachedField(), other.get());
	// Cleanup has to give up the keyboard, otherwise the static pointer to the attached field
	// would outlive the field.
	other->cleanup();
	EXPECT_EQ(eng::TextField::getAttachedField(), nullptr);
}

TEST_F(WidgetTest, LoadingBarPercentIsClampedToZeroToHundred)
{
	struct Case { float set; float shown; };
	// NaN needs its own row because every ordering comparison with it is false, so a clamp made of
	// plain comparisons can let it through.
	const Case cases[] = {{50, 50}, {-3, 0}, {100.5f, 100}, {1e9f, 100}, {std::numeric_limits<float>::quiet_NaN(), 0}};
	RefPtr<eng::LoadingBar> bar = eng::LoadingBar::create();
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.set);
		bar->setPercent(c.set);
		EXPECT_EQ(bar->getPercent(), c.shown);
	}
}

TEST_F(WidgetTest, PageViewTurnsWithinItsPagesAndReportsTurns)
{
	RefPtr<eng::PageView> pages = named<eng::PageView>("pv");
	pages->setSize({400, 300});
	for(int i = 0; i < 3; ++i)
		pages->addPage(eng::Layout::create());
	int turns = 0;
	pages->addEventListener([&](eng::PageView *, eng::PageViewEvent) { ++turns; });
	// Pages stand side by side, each as wide as the view: page 2 begins at 2 * 400 = 800. Turning
	// to it shifts the row so that it stands at 0.
	EXPECT_EQ(pages->getPage(2)->getPosition(), eng::Vec2(800, 0));
	pages->scrollToPage(2);
	EXPECT_EQ(pages->getPage(2)->getPosition(), eng::Vec2(0, 0));
	// Index 7 is brought down to the last page, 2, which is already shown, so the listener is not
	// called.
	pages->scrollToPage(7);
	EXPECT_EQ(pages->getCurPageIndex(), 2u);
	EXPECT_EQ(turns, 1) << "staying on the page is no turn";
	pages->removePage(pages->getPage(2));
	// Removing the shown last page moves the index from 2 to 1, and that counts as a turn. The
	// pages were added without a size and have taken the view's.
	EXPECT_EQ(pages->getCurPageIndex(), 1u);
	EXPECT_EQ(turns, 2);
	EXPECT_EQ(pages->getPage(0)->getSize(), eng::Size(400, 300));
}

TEST_F(WidgetTest, CleanupDropsListenersSoAFreedPanelIsNeverCalled)
{
	RefPtr<eng::Layout> panel = eng::Layout::create();
	RefPtr<eng::Button> button = named<eng::Button>("btn_close", panel);
	int taps = 0;
	button->addTapListener([&](eng::Widget *) { ++taps; });
	panel->removeChild(button, true);
	// The test's own reference keeps the button alive after removal, so the tap can be played on
	// it by hand. The `true` given to removeChild asks for the cleanup that drops the listener.
	button->touchBegan({});
	button->touchEnded({}, true);
	EXPECT_EQ(taps, 0);
}

} // namespace
