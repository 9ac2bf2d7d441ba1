/*
 * Checks that starts and ends of a wait pair up, oldest start first, and that a shown bar keeps
 * touches from the hub and from open panels. The tests go through the manager's singleton and read
 * the result from three sides: the bars found in the running scene, the pending count, and whether
 * a tap reaches the hub or a panel. The singleton outlives a test, so it is destroyed before and
 * after each one.
 */
#include "Classes/core/WaittingManager.h"

#include "Classes/core/LayerTags.h"
#include "Classes/core/WaittingBar.h"
#include "engine/ui/UiDriver.h"
#include "tests/support/OverlayFixture.h"
#include "tests/support/TestPanel.h"

#include <cmath>
#include <vector>

namespace {

using eng::UiDriver;

class WaittingManagerTest : public OverlayFixture
{
protected:
	void SetUp() override
	{
		OverlayFixture::SetUp();
		WaittingManager::Destroy();
	}
	void TearDown() override
	{
		WaittingManager::Destroy();
		OverlayFixture::TearDown();
	}

	// Fetched anew at each call, since the tests destroy the singleton; a stored reference would
	// dangle.
	WaittingManager &manager() { return *WaittingManager::share_waitting_manage(); }

	// The waiting indicators of the running scene, in child order.
	std::vector<WaittingBar *> bars()
	{
		std::vector<WaittingBar *> found;
		if(eng::Scene *running = director().getRunningScene())
			for(eng::Node *child : running->getChildren())
				if(auto *bar = dynamic_cast<WaittingBar *>(child))
					found.push_back(bar);
		return found;
	}

	// Runs a script of starts ('S') and ends ('E').
	void play(const std::string &script)
	{
		for(char step : script)
			if(step == 'S')
				manager().start_waitting();
			else
				manager().end_waitting();
	}
};

TEST_F(WaittingManagerTest, BarDimsTheScreenAndTurnsItsPicture)
{
	manager().start_waitting();
	std::vector<WaittingBar *> shown = bars();
	ASSERT_EQ(shown.size(), 1u);
	WaittingBar *bar = shown.front();
	EXPECT_EQ(bar->getTag(), 999);
	EXPECT_EQ(bar->getZOrder(), 999);
	EXPECT_EQ(bar->getColor4B(), eng::Color4B(0, 0, 0, 0));
	EXPECT_EQ(bar->getContentSize(), director().getWinSize());
	ASSERT_NE(bar->getSpinner(), nullptr);
	EXPECT_EQ(bar->getSpinner()->getPosition(), eng::Vec2(480, 320));

	struct Moment
	{
		double at;
		int opacity;       // -1: somewhere between 0 and 180
		float rotation;    // modulo 360
	};
	// The picture turns 720 degrees a second: 0.15 s gives 108, 0.3 s gives 216, and 1.25 s gives
	// 900, which is 180 modulo 360. The opacity climbs from 0 to 180 by 0.3 s and then holds.
	const Moment moments[] = {{0.15, -1, 108}, {0.25, -1, 180}, {0.3, 180, 216}, {1.25, 180, 180}, {10.25, 180, 180}};
	double now = 0;
	for(const Moment &m : moments)
	{
		SCOPED_TRACE(m.at);
		// Moments are absolute, so only the difference is stepped.
		stepSeconds(m.at - now);
		now = m.at;
		if(m.opacity < 0)
		{
			EXPECT_GT(bar->getOpacity(), 0);
			EXPECT_LT(bar->getOpacity(), 180);
		}
		else
			EXPECT_EQ(bar->getOpacity(), m.opacity);
		EXPECT_NEAR(std::fmod(bar->getSpinner()->getRotation(), 360.0f), m.rotation, 0.5f);
	}

	manager().end_waitting();
	EXPECT_TRUE(bars().empty());
}

TEST_F(WaittingManagerTest, StartsAndEndsStayPaired)
{
	struct Case
	{
		const char *script;
		size_t bars;
	};
	// An end with no open start is dropped, not owed: "EES" still leaves one bar, and in "SEESE"
	// the second end does nothing before the next pair begins.
	const Case cases[] = {
		{"S", 1}, {"SE", 0}, {"E", 0}, {"SEE", 0}, {"SSE", 1}, {"SSEE", 0}, {"EES", 1}, {"SSES", 2}, {"SEESE", 0},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.script);
		WaittingManager::Destroy();
		hubTaps = 0;
		scene = runScene();
		stepSeconds(0.1);
		play(c.script);
		stepSeconds(0.5);
		EXPECT_EQ(bars().size(), c.bars);
		EXPECT_EQ(manager().pending_count(), c.bars);
		// Any bar left still takes the touch.
		ASSERT_TRUE(UiDriver::tap("btn_hub"));
		EXPECT_EQ(hubTaps, c.bars ? 0 : 1);
	}
}

TEST_F(WaittingManagerTest, CoversOpenPanelsToo)
{
	int panelTaps = 0;
	eng::RefPtr<TestPanel> panel = CommonLayer::createWithTag<TestPanel>(LAYER_BAG);
	panel->taps = &panelTaps;
	// The panel sits at z order 100, under the bar's 999, and takes the tap again once the wait
	// ends.
	scene->addChild(panel, 100);
	manager().start_waitting();
	stepSeconds(0.1);
	UiDriver::tapAt(eng::Vec2(150, 130));
	EXPECT_EQ(panelTaps, 0);
	EXPECT_EQ(hubTaps, 0);
	manager().end_waitting();
	UiDriver::tapAt(eng::Vec2(150, 130));
	EXPECT_EQ(panelTaps, 1);
}

TEST_F(WaittingManagerTest, EndNeverTakesAnotherNodeTaggedLikeTheBar)
{
	eng::RefPtr<eng::Node> stranger = eng::Node::create();
	scene->addChild(stranger, 0, TAG_WAITTING_BAR);
	// No start is open, so this end must not remove a node merely because it carries the bar's
	// tag.
	manager().end_waitting();
	EXPECT_EQ(stranger->getParent(), scene);

	manager().start_waitting();
	manager().end_waitting();
	EXPECT_TRUE(bars().empty());
	EXPECT_EQ(stranger->getParent(), scene);
	EXPECT_EQ(scene->getChildByTag(TAG_WAITTING_BAR), stranger.get());
}

TEST_F(WaittingManagerTest, EachEndBelongsToItsOwnStartAcrossASceneChange)
{
	// A request sent on the hub; the scene changes before its reply.
	manager().start_waitting();
	scene = runScene();
	stepSeconds(0.1);
	// The bar left with the old scene, but its start is still open.
	EXPECT_TRUE(bars().empty());
	// The next request, on the new scene, is still in flight when the
	// first one's reply ends its indicator: the screen stays covered.
	manager().start_waitting();
	manager().end_waitting();
	EXPECT_EQ(bars().size(), 1u);
	ASSERT_TRUE(UiDriver::tap("btn_hub"));
	EXPECT_EQ(hubTaps, 0);
	manager().end_waitting();
	EXPECT_TRUE(bars().empty());
	ASSERT_TRUE(UiDriver::tap("btn_hub"));
	EXPECT_EQ(hubTaps, 1);
}

TEST_F(WaittingManagerTest, WithoutARunningSceneNothingIsShownAndTheEndStillPairs)
{
	director().reset();
	scene = nullptr;
	manager().start_waitting();
	EXPECT_TRUE(log.contains("no running scene"));
	scene = runScene();
	manager().start_waitting();
	// Ends pair with the oldest open start. The first start showed nothing but still counts, so
	// this end is used up on it and the second start's bar stays.
	manager().end_waitting();
	EXPECT_EQ(bars().size(), 1u);
	manager().end_waitting();
	EXPECT_TRUE(bars().empty());
}

TEST_F(WaittingManagerTest, AMessageShownDuringTheWaitDrawsAboveTheBar)
{
	manager().start_waitting();
	SystemLayer::GetInstance()->MsgBox(" server error ", "system notice");
	const std::vector<eng::Node *> &children = scene->getChildren();
	ASSERT_GE(children.size(), 3u);
	// Same z order: the later arrival draws on top.
	EXPECT_EQ(children.back(), SystemLayer::GetInstance());
	EXPECT_NE(dynamic_cast<WaittingBar *>(children[children.size() - 2]), nullptr);
	manager().end_waitting();
	// Ending the wait removes the bar beneath and leaves the message, which is gone by itself
	// after 1.05 s.
	EXPECT_EQ(scene->getChildByTag(SystemLayer::kTag), SystemLayer::GetInstance());
	stepSeconds(1.05);
	EXPECT_EQ(scene->getChildByTag(SystemLayer::kTag), nullptr);
}

} // namespace
