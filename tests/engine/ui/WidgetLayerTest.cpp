/*
 * Drives real touches through the Director's touch router and checks which widget in a WidgetLayer
 * reacts. The fixture puts a counting layer behind the widget layer, so a test can see both who
 * got a tap and whether the touch passed on. Buttons made by the fixture write their names into
 * two logs, one for taps and one for cancelled touches, and the tests compare those logs after
 * each gesture. Later tests add clipping and dragging in a scroll view, page swipes, and a modal
 * panel that forwards touches to a widget layer of its own.
 */
#include "engine/ui/WidgetLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "tests/engine/scene/DirectorFixture.h"
#include "tests/engine/ui/ClaimingLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::RefPtr;
using eng::Vec2;

// Shared state is the scene, the two layers in it and the two logs. The logs run on through a
// test, so one that taps several times either clears them in between or expects the accumulated
// names.
class WidgetLayerTest : public DirectorFixture
{
protected:
	void SetUp() override
	{
		// The base SetUp has to come first, because runScene() and the Director used below belong
		// to DirectorFixture. The claiming layer is added before the widget layer, which leaves
		// the widgets in front of it.
		DirectorFixture::SetUp();
		scene = runScene();
		behind = ClaimingLayer::create(10);
		scene->addChild(behind);
		layer = eng::WidgetLayer::create();
		scene->addChild(layer);
	}

	// A button with its lower-left corner at (x, y), 100 x 50, that logs its taps.
	RefPtr<eng::Button> button(const std::string &name, float x, float y, eng::Widget *parent = nullptr)
	{
		RefPtr<eng::Button> b = eng::Button::create();
		b->setName(name);
		b->setSize({100, 50});
		b->setPosition(x, y);
		// The listener captures the fixture and takes the name from the sender, so one lambda
		// serves any number of buttons. Ended and cancelled go to separate logs; began and moved
		// are ignored.
		b->addTouchEventListener([this](eng::Widget *sender, eng::TouchEventType type) {
			if(type == eng::TouchEventType::ended)
				taps.push_back(sender->getName());
			else if(type == eng::TouchEventType::cancelled)
				cancels.push_back(sender->getName());
		});
		// A parent places the button in that widget's coordinates, as the scroll view test relies
		// on; without one it sits directly in the layer.
		if(parent)
			parent->addChild(b);
		else
			layer->addWidget(b);
		return b;
	}

	// Plays a whole gesture with touch id 1: began at `from`, one move to the midpoint, ended at
	// `to`. From (300, 150) to (100, 150) the move lands on (200, 150). Tests that check the state
	// between steps call the router themselves.
	void touch(Vec2 from, Vec2 to)
	{
		eng::TouchRouter &router = director().getTouchRouter();
		router.touchBegan(1, from);
		router.touchMoved(1, (from + to) * 0.5f);
		router.touchEnded(1, to);
	}

	// A plain pointer that keeps no reference, unlike the two layers below.
	eng::Scene *scene = nullptr;
	RefPtr<ClaimingLayer> behind;
	RefPtr<eng::WidgetLayer> layer;
	std::vector<std::string> taps;
	std::vector<std::string> cancels;
};

TEST_F(WidgetLayerTest, TapIsATouchThatBeganAndEndedOnTheSameWidget)
{
	struct Case
	{
		const char *why;
		Vec2 from, to;
		std::vector<std::string> taps;
		bool reachesBehind;
	};
	// Button a covers x 0 to 100 and b covers x 200 to 300, both y 0 to 50, so (150, 25) falls in
	// the gap between them. The border case begins on one corner of a and ends on the opposite
	// one, so both edges count as inside.
	const Case cases[] = {
		{"began and ended on a", {50, 25}, {60, 30}, {"a"}, false},
		{"began on a, ended on b: neither fires", {50, 25}, {250, 25}, {}, false},
		{"began on a, ended on empty space", {50, 25}, {50, 300}, {}, false},
		{"began on empty space: not claimed, passes on", {150, 25}, {50, 25}, {}, true},
		{"the border belongs to the button", {0, 0}, {100, 50}, {"a"}, false},
	};
	button("a", 0, 0);
	button("b", 200, 0);
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		taps.clear();
		// Both records are reset for each case, otherwise a count from an earlier row would fail a
		// later one.
		behind->began = 0;
		touch(c.from, c.to);
		EXPECT_EQ(taps, c.taps);
		EXPECT_EQ(behind->began, c.reachesBehind ? 1 : 0);
	}
}

TEST_F(WidgetLayerTest, HiddenAncestorsHideTheirSubtreeFromHitTesting)
{
	RefPtr<eng::Layout> panel = eng::Layout::create();
	panel->setSize({960, 640});
	layer->addWidget(panel);
	// The inner layout is given no size, yet the last tap below still reaches the button in it:
	// being outside a plain layout's bounds does not shield a child.
	RefPtr<eng::Layout> inner = eng::Layout::create();
	panel->addChild(inner);
	button("deep", 0, 0, inner);

	panel->setVisible(false);
	touch({50, 25}, {50, 25});
	EXPECT_TRUE(taps.empty());
	// With nothing visible to hit, the touch is not claimed and goes on to the layer behind.
	EXPECT_EQ(behind->began, 1);

	panel->setVisible(true);
	layer->setVisible(false);
	touch({50, 25}, {50, 25});
	EXPECT_TRUE(taps.empty()) << "a hidden widget layer hides everything it hosts";

	layer->setVisible(true);
	touch({50, 25}, {50, 25});
	EXPECT_EQ(taps, std::vector<std::string>{"deep"});

	// Hidden between began and ended: no tap.
	taps.clear();
	eng::TouchRouter &router = director().getTouchRouter();
	router.touchBegan(1, {50, 25});
	// Only the direct parent is hidden here, after the button has already claimed the touch, so
	// visibility must be looked at again when the touch ends.
	inner->setVisible(false);
	router.touchEnded(1, {50, 25});
	EXPECT_TRUE(taps.empty());
}

TEST_F(WidgetLayerTest, FrontMostTouchEnabledWidgetTakesTheTouchEvenWithoutAListener)
{
	button("back", 0, 0);
	// Same rectangle as the back button but added later, so it is in front. An image has to be
	// made touch enabled before it takes part in hit testing.
	RefPtr<eng::ImageView> cover = eng::ImageView::create("cover.png");
	cover->setSize({100, 50});
	cover->setTouchEnabled(true);
	layer->addWidget(cover);
	touch({50, 25}, {50, 25});
	EXPECT_TRUE(taps.empty()) << "the cover has no listener but absorbs the tap";
	EXPECT_EQ(behind->began, 0);

	// Not touch enabled: the touch goes through to the button behind it.
	cover->setTouchEnabled(false);
	touch({50, 25}, {50, 25});
	EXPECT_EQ(taps, std::vector<std::string>{"back"});

	// A disabled button still absorbs, but reports nothing.
	taps.clear();
	RefPtr<eng::Button> off = button("off", 0, 0);
	off->setEnabled(false);
	touch({50, 25}, {50, 25});
	EXPECT_TRUE(taps.empty());
	EXPECT_EQ(behind->began, 0);

	// Higher z is in front regardless of arrival.
	off->removeFromParent();
	RefPtr<eng::Button> low = button("low", 0, 0);
	// "low" arrives last and would win at equal z; at -5 it falls behind "back", which gets the
	// tap.
	layer->reorderChild(low, -5);
	touch({50, 25}, {50, 25});
	EXPECT_EQ(taps, std::vector<std::string>{"back"});
}

TEST_F(WidgetLayerTest, ButtonShowsPressedImageOnlyWhileTheTouchIsOnIt)
{
	RefPtr<eng::Button> ok = button("ok", 0, 0);
	ok->loadTextures("ok.png", "ok_down.png", "");
	eng::TouchRouter &router = director().getTouchRouter();
	router.touchBegan(1, {50, 25});
	EXPECT_EQ(ok->getCurrentImage().path, "ok_down.png");
	// (50, 200) is above the 50 point high button. The image falls back to normal but the button
	// keeps the touch, so moving back to (60, 30) presses it again and the release there still
	// counts as a tap.
	router.touchMoved(1, {50, 200});
	EXPECT_EQ(ok->getCurrentImage().path, "ok.png");
	router.touchMoved(1, {60, 30});
	EXPECT_EQ(ok->getCurrentImage().path, "ok_down.png");
	router.touchEnded(1, {60, 30});
	EXPECT_EQ(ok->getCurrentImage().path, "ok.png");
	EXPECT_EQ(taps, std::vector<std::string>{"ok"});
}

// A modal panel as game code builds one: claims every touch at -10 and hands
// it to its own widget layer by hand.
class Panel : public eng::Layer
{
public:
	static RefPtr<Panel> create() { return eng::Node::make<Panel>(); }
	bool init() override
	{
		if(!Layer::init())
			return false;
		// The widget layer is made in init() so that it exists before the panel enters a scene and
		// before a caller adds widgets through `gui`.
		gui = eng::WidgetLayer::create();
		addChild(gui);
		return true;
	}
	void onEnter() override
	{
		Layer::onEnter();
		// Registered on entering and removed on leaving, so the router holds the panel only while
		// it is in a running scene.
		eng::Director::getInstance().getTouchRouter().addTargetedDelegate(this, -10, true);
	}
	void onExit() override
	{
		eng::Director::getInstance().getTouchRouter().removeDelegate(this);
		Layer::onExit();
	}
	bool onTouchBegan(eng::Touch *touch) override
	{
		// The widget layer's answer is dropped on purpose: returning true even where no widget was
		// hit is what makes the panel modal. The later moves and the end then come here and are
		// forwarded too.
		gui->onTouchBegan(touch);
		return true;
	}
	void onTouchMoved(eng::Touch *touch) override { gui->onTouchMoved(touch); }
	void onTouchEnded(eng::Touch *touch) override { gui->onTouchEnded(touch); }

	RefPtr<eng::WidgetLayer> gui;
};

TEST_F(WidgetLayerTest, PanelForwardingByHandGetsItsWidgetsAndHidesTheHub)
{
	button("hub_button", 0, 0);
	RefPtr<Panel> panel = Panel::create();
	scene->addChild(panel, 10);
	RefPtr<eng::Button> close = eng::Button::create();
	close->setName("btn_close");
	close->setSize({100, 50});
	close->setPosition(400, 400);
	// Closing frees the panel, its widget layer and the button inside the handler.
	close->addTapListener([this](eng::Widget *sender) {
		taps.push_back(sender->getName());
		// The button's parent is the widget layer and that layer's parent is the panel, so two
		// steps up reach the node to remove.
		sender->getParent()->getParent()->removeFromParent();
	});
	panel->gui->addWidget(close);
	// Gives up the test's own reference, leaving the panel to the scene graph, so removing it from
	// the scene inside the tap handler really lets it go.
	panel.reset();

	touch({50, 25}, {50, 25});
	EXPECT_TRUE(taps.empty()) << "the panel swallows touches meant for the hub";
	// The close button covers (400, 400) to (500, 450), so this hits it, while (50, 25) lies over
	// the hub's button only.
	touch({450, 425}, {450, 425});
	EXPECT_EQ(taps, std::vector<std::string>{"btn_close"});
	touch({50, 25}, {50, 25});
	EXPECT_EQ(taps, (std::vector<std::string>{"btn_close", "hub_button"})) << "closed, the hub is reachable again";
}

TEST_F(WidgetLayerTest, DragInsideAScrollViewMovesTheContentAndIsNoTap)
{
	RefPtr<eng::ScrollView> list = eng::ScrollView::create();
	list->setSize({300, 200});
	list->setPosition(100, 100);
	// Makes the list itself take touches that hit no cell, which the last drag needs: at y 200
	// there is no button under the finger.
	list->setTouchEnabled(true);
	list->setInnerContainerSize({300, 600});
	layer->addWidget(list);
	// The inner container starts at y = -400, so this cell is at the top of the view.
	button("cell", 0, 550, list);
	// Reaches 10 points below the view: that part is not shown, so not hit.
	button("below", 0, 390, list);

	// A cell's screen y is view y plus container y plus its own y. "cell" is at 100 - 400 + 550 =
	// 250 and reaches 300; "below" is at 100 - 400 + 390 = 90 and reaches 140. The view starts at
	// 100, so 95 is on the hidden part of "below" and 105 on the shown part.
	touch({150, 275}, {150, 275});
	EXPECT_EQ(taps, std::vector<std::string>{"cell"});
	taps.clear();
	touch({150, 95}, {150, 95});
	EXPECT_TRUE(taps.empty()) << "the part of a cell outside the view is clipped from hit testing";
	EXPECT_EQ(behind->began, 1);
	touch({150, 105}, {150, 105});
	EXPECT_EQ(taps, std::vector<std::string>{"below"});
	taps.clear();

	eng::TouchRouter &router = director().getTouchRouter();
	router.touchBegan(1, {150, 275});
	router.touchMoved(1, {150, 255});
	router.touchMoved(1, {150, 235});
	// The release at 270 is over the cell again, but the drag has already cancelled its touch, so
	// it gets a cancel and no tap. The downward pull leaves the container at its lower limit of
	// 200 - 600 = -400.
	router.touchEnded(1, {150, 270});
	EXPECT_TRUE(taps.empty());
	EXPECT_EQ(cancels, std::vector<std::string>{"cell"});
	EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -400)) << "content cannot be dragged below its top";

	router.touchBegan(1, {150, 200});
	router.touchMoved(1, {150, 400});
	router.touchEnded(1, {150, 400});
	// The finger went up 200 points, and -400 + 200 = -200 is within the limits, so the content
	// follows in full.
	EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -200));
}

TEST_F(WidgetLayerTest, SwipeTurnsAPageViewAndTapsToggleAndAttach)
{
	RefPtr<eng::PageView> pages = eng::PageView::create();
	pages->setSize({400, 300});
	for(int i = 0; i < 2; ++i)
		pages->addPage(eng::Layout::create());
	layer->addWidget(pages);
	// A swipe of 200 to the left on a page 400 wide turns to page 1. The next drag goes only 50 to
	// the right, too short to turn back.
	touch({300, 150}, {100, 150});
	EXPECT_EQ(pages->getCurPageIndex(), 1u);
	touch({100, 150}, {150, 150});
	EXPECT_EQ(pages->getCurPageIndex(), 1u) << "a short drag snaps back";
	layer->removeWidget(pages);

	RefPtr<eng::CheckBox> box = eng::CheckBox::create();
	box->setSize({50, 50});
	std::vector<eng::CheckBoxEvent> events;
	box->addEventListener([&](eng::CheckBox *, eng::CheckBoxEvent event) { events.push_back(event); });
	layer->addWidget(box);
	touch({25, 25}, {25, 25});
	// The second tap undoes the first, which is why the events alternate and the box ends
	// unselected.
	touch({25, 25}, {25, 25});
	EXPECT_EQ(events, (std::vector<eng::CheckBoxEvent>{eng::CheckBoxEvent::selected, eng::CheckBoxEvent::unselected}));
	EXPECT_FALSE(box->getSelectedState());

	RefPtr<eng::TextField> field = eng::TextField::create();
	field->setSize({200, 40});
	field->setPosition(0, 100);
	layer->addWidget(field);
	touch({20, 120}, {20, 120});
	EXPECT_TRUE(field->isAttachedWithIME());
}

} // namespace
