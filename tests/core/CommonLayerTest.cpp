/*
 * Opens panels over the hub scene and checks the two things a common layer does: it dims the
 * backdrop once it is on screen, and it keeps touches away from whatever lies below. Touches are
 * sent through UiDriver and counted in separate counters for the hub and each panel, which shows
 * who received them. Time moves only in the steps the tests ask for.
 */
#include "Classes/core/CommonLayer.h"

#include "Classes/core/LayerTags.h"
#include "engine/ui/UiDriver.h"
#include "tests/support/OverlayFixture.h"
#include "tests/support/TestPanel.h"

namespace {

using eng::UiDriver;

class CommonLayerTest : public OverlayFixture
{
protected:
	TestPanel *open(int tag, int *taps)
	{
		eng::RefPtr<TestPanel> panel = CommonLayer::createWithTag<TestPanel>(tag);
		// The counter belongs to the test and must live as long as the panel that writes to it.
		panel->taps = taps;
		// From here on the scene keeps the panel alive, so the returned plain pointer is good only
		// until the panel is removed. Panels opened here share the order 100, so the one opened
		// later lies on top.
		scene->addChild(panel, 100);
		return panel;
	}
};

TEST_F(CommonLayerTest, BackdropDimsWithinAFifthOfASecondOnScreen)
{
	eng::RefPtr<TestPanel> panel = CommonLayer::createWithTag<TestPanel>(LAYER_BAG);
	EXPECT_EQ(panel->getColor4B(), eng::Color4B(0, 0, 0, 0));
	EXPECT_EQ(panel->getContentSize(), director().getWinSize());
	// Built but not shown: nothing dims yet.
	stepSeconds(0.5);
	EXPECT_EQ(panel->getOpacity(), 0);

	scene->addChild(panel, 100);
	// Half of the 0.2 seconds has passed, so the opacity must lie strictly between 0 and 180.
	stepSeconds(0.1);
	EXPECT_GT(panel->getOpacity(), 0);
	EXPECT_LT(panel->getOpacity(), 180);
	stepSeconds(0.1);
	EXPECT_EQ(panel->getOpacity(), 180);
	// Waits far beyond the fade to show that it stops at 180.
	stepSeconds(1.0);
	EXPECT_EQ(panel->getOpacity(), 180);
}

TEST_F(CommonLayerTest, OpenPanelTakesEveryTouchMeantForTheHub)
{
	int panelTaps = 0;
	TestPanel *panel = open(LAYER_BAG, &panelTaps);
	// Makes the panel close itself when its button is tapped.
	panel->closes = true;
	stepSeconds(0.1);

	// A touch on the hub's button, through the real touch router.
	UiDriver::tapAt(eng::Vec2(150, 130));
	EXPECT_EQ(hubTaps, 0);
	EXPECT_EQ(panelTaps, 1);
	stepSeconds(0.1);

	// The panel closed itself: the hub hears touches again.
	EXPECT_EQ(TestPanel::alive, 0);
	UiDriver::tapAt(eng::Vec2(150, 130));
	EXPECT_EQ(hubTaps, 1);
	EXPECT_EQ(panelTaps, 1);
}

TEST_F(CommonLayerTest, TouchesOutsideThePanelWidgetsAreSwallowedToo)
{
	int panelTaps = 0;
	open(LAYER_BAG, &panelTaps);
	stepSeconds(0.1);
	// Only the first point lies on the panel's button, hence a single panel tap for all three.
	const eng::Vec2 points[] = {{150, 130}, {5, 5}, {900, 600}};
	for(const eng::Vec2 &point : points)
		UiDriver::tapAt(point);
	// Began beside the panel's button and ended on it: no tap, and still
	// nothing for the hub.
	UiDriver::swipe(eng::Vec2(5, 5), eng::Vec2(150, 130));
	EXPECT_EQ(hubTaps, 0);
	EXPECT_EQ(panelTaps, 1);
}

TEST_F(CommonLayerTest, TheLastPanelOpenedOwnsTheTouch)
{
	int lowerTaps = 0;
	int upperTaps = 0;
	open(LAYER_PARTNER_INFO, &lowerTaps);
	TestPanel *upper = open(LAYER_BAG, &upperTaps);
	stepSeconds(0.1);
	UiDriver::tapAt(eng::Vec2(150, 130));
	EXPECT_EQ(upperTaps, 1);
	EXPECT_EQ(lowerTaps, 0);

	// Closed with its close button's steps: the panel below takes over.
	EXPECT_EQ(LayerManager::GetInstance()->RomoveLayerByTag(LAYER_BAG), 1);
	upper->removeFromParentAndCleanup(true);
	UiDriver::tapAt(eng::Vec2(150, 130));
	EXPECT_EQ(lowerTaps, 1);
	EXPECT_EQ(upperTaps, 1);
	EXPECT_EQ(hubTaps, 0);
}

TEST_F(CommonLayerTest, CancelledTouchLeavesThePanelButtonUnpressedAndUntapped)
{
	struct Case { const char *why; void (*cancel)(); };
	const Case cases[] = {
		{"cancelled where it began", [] { UiDriver::touchCancel(eng::Vec2(150, 130)); }},
		{"cancelled after a move on the button", [] {
			 UiDriver::touchMove(eng::Vec2(140, 120));
			 UiDriver::touchCancel(eng::Vec2(140, 120));
		 }},
		{"every touch cancelled at once", [] { eng::Director::getInstance().getTouchRouter().cancelAllTouches(); }},
	};
	int panelTaps = 0;
	TestPanel *panel = open(LAYER_BAG, &panelTaps);
	stepSeconds(0.1);
	// The panel names its button after its tag, so the lookup builds the same name.
	eng::Widget *button = panel->getGuiLayer()->findByName("btn_" + std::to_string(LAYER_BAG));
	ASSERT_NE(button, nullptr);
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		UiDriver::touchDown(eng::Vec2(150, 130));
		// Without this, a touch that never arrived would pass the checks below.
		ASSERT_TRUE(button->isHighlighted()) << "the touch reached the panel's button";
		c.cancel();
		EXPECT_FALSE(button->isHighlighted());
		// Lifting the finger after the cancel is no tap either.
		UiDriver::touchUp(eng::Vec2(150, 130));
		EXPECT_EQ(panelTaps, 0);
		EXPECT_EQ(hubTaps, 0);
	}
	// Also shows that no cancelled touch leaves the button stuck; the counter was never reset, so
	// 1 means this tap alone.
	UiDriver::tapAt(eng::Vec2(150, 130));
	EXPECT_EQ(panelTaps, 1) << "the next touch is a tap again";
}

} // namespace
