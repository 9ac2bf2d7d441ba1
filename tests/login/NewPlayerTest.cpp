#include "Classes/core/NewPlayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/login/HubTestWorld.h"

namespace {

using eng::UiDriver;

class NewPlayerTest : public HubTestWorld
{
protected:
	void SetUp() override
	{
		HubTestWorld::SetUp();
		NewPlayer::isNewPlayer = true;
		// A screen with a button under the frame of step 2 and one elsewhere.
		screen = eng::Scene::create();
		eng::RefPtr<eng::WidgetLayer> widgets = eng::WidgetLayer::create();
		widgets->addWidget(button("btn_below", eng::Vec2(235, 376), &tapsBelow));
		widgets->addWidget(button("btn_elsewhere", eng::Vec2(800, 100), &tapsElsewhere));
		screen->addChild(widgets.get());
		director().replaceScene(screen.get());
		director().stepFrames(1);
	}

	void TearDown() override
	{
		screen = nullptr;
		HubTestWorld::TearDown();
	}

	static eng::RefPtr<eng::Button> button(const char *name, const eng::Vec2 &at, int *taps)
	{
		eng::RefPtr<eng::Button> b = eng::Button::create();
		b->setName(name);
		b->setTouchEnabled(true);
		b->setSize(eng::Size(80, 80));
		b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
		b->setPosition(at);
		b->addTapListener([taps](eng::Widget *) { ++*taps; });
		return b;
	}

	// The steps the server was told of, in order.
	std::vector<uint32_t> reported()
	{
		sent();
		std::vector<uint32_t> steps;
		for(const ReceivedRequest &request : server.getRequests())
			if(const auto *task = request.as<Common::MsgNewTaskReq>())
				steps.push_back(task->nums());
		return steps;
	}

	// The overlay a screen on the tutorial's path shows now.
	NewPlayer *showAt(uint32_t taskId)
	{
		PlayerCard::GetAttribute()->newtaskid = taskId;
		return NewPlayer::ShowOnRunningScene();
	}

	// Touches as a player makes them: the step reports keep the waiting
	// indicator up until their replies are in.
	void tapNamed(const char *name)
	{
		settle();
		ASSERT_TRUE(UiDriver::tap(name)) << name;
	}

	void tapPoint(const eng::Vec2 &point)
	{
		settle();
		UiDriver::tapAt(point);
	}

	void settle() { sent(); }

	std::string talkText(NewPlayer *overlay)
	{
		return overlay && overlay->getTalkLabel() ? overlay->getTalkLabel()->getString() : std::string();
	}

	eng::RefPtr<eng::Scene> screen;
	int tapsBelow = 0;
	int tapsElsewhere = 0;
};

TEST_F(NewPlayerTest, FirstOverlayOfARunRollsBackToTheChapterStart)
{
	struct Range
	{
		unsigned first, last;
		int resume;
	};
	const Range ranges[] = {
		{0, 0, 47}, {1, 5, 1}, {6, 14, 9}, {15, 20, 16}, {21, 29, 24}, {30, 34, 31},
		{35, 40, 36}, {41, 45, 41}, {46, 47, 47}, {48, 48, 48}, {49, 60, 49}, {61, 61, 61},
	};
	for(const Range &range : ranges)
		for(unsigned step = range.first; step <= range.last; ++step)
		{
			SCOPED_TRACE(step);
			NewPlayer::isGameBegin = true;
			PlayerCard::GetAttribute()->newtaskid = step;
			eng::RefPtr<NewPlayer> overlay = NewPlayer::create();
			ASSERT_TRUE(overlay);
			const int expected = range.resume == 49 ? static_cast<int>(step) : range.resume;
			EXPECT_EQ(NewPlayer::currentNewPlayerIndex, expected);
			EXPECT_EQ(NewPlayer::isGameBegin, step >= 48);
			// The model keeps its step until a step is shown.
			EXPECT_EQ(PlayerCard::GetAttribute()->newtaskid, step);
		}
}

TEST_F(NewPlayerTest, RollBackHappensOncePerRun)
{
	PlayerCard::GetAttribute()->newtaskid = 12;
	NewPlayer::create();
	EXPECT_EQ(NewPlayer::currentNewPlayerIndex, 9);
	PlayerCard::GetAttribute()->newtaskid = 12;
	NewPlayer::create();
	EXPECT_EQ(NewPlayer::currentNewPlayerIndex, 12);
}

TEST_F(NewPlayerTest, HighlightStepPlacesFrameAndArrow)
{
	NewPlayer::isGameBegin = false;
	NewPlayer *overlay = showAt(2);
	ASSERT_TRUE(overlay);
	EXPECT_EQ(overlay->getParent(), screen.get());
	EXPECT_EQ(overlay->getZOrder(), NewPlayer::kZOrder);
	eng::Sprite *frame = overlay->getHighlightFrame();
	eng::Sprite *arrow = overlay->getArrowSprite();
	ASSERT_TRUE(frame && arrow);
	EXPECT_EQ(frame->getTextureName(), "ui/newPlayer/newplayer_kuang.png");
	EXPECT_EQ(frame->getPosition(), eng::Vec2(235, 376));
	EXPECT_FLOAT_EQ(frame->getScaleX(), 100.0f / 194);
	EXPECT_FLOAT_EQ(frame->getScaleY(), 100.0f / 66);
	const eng::Rect box = frame->boundingBox();
	EXPECT_NEAR(box.size.width, 100, 0.01);
	EXPECT_NEAR(box.size.height, 100, 0.01);
	EXPECT_EQ(arrow->getPosition(), eng::Vec2(385, 376));
	EXPECT_EQ(arrow->getRotation(), 90);
	EXPECT_TRUE(frame->isVisible() && arrow->isVisible());
	EXPECT_EQ(PlayerCard::GetAttribute()->newtaskid, 3u);
	EXPECT_EQ(NewPlayer::currentNewPlayerIndex, 3);
	EXPECT_EQ(reported(), std::vector<uint32_t>{3});
}

TEST_F(NewPlayerTest, ArrowSlidesTowardsTheFrameAndJumpsBack)
{
	NewPlayer::isGameBegin = false;
	NewPlayer *overlay = showAt(14);
	ASSERT_TRUE(overlay);
	eng::Sprite *arrow = overlay->getArrowSprite();
	director().stepFrames(39);
	EXPECT_EQ(arrow->getPosition(), eng::Vec2(727 + 39, 610));
	director().stepFrames(1);
	EXPECT_EQ(arrow->getPosition(), eng::Vec2(727, 610));
	director().stepFrames(10);
	EXPECT_EQ(arrow->getPosition(), eng::Vec2(737, 610));
}

TEST_F(NewPlayerTest, TouchInsideTheFrameReachesTheControlOutsideIsSwallowed)
{
	NewPlayer::isGameBegin = false;
	ASSERT_TRUE(showAt(2));
	tapNamed("btn_elsewhere");
	EXPECT_EQ(tapsElsewhere, 0);
	tapNamed("btn_below");
	EXPECT_EQ(tapsBelow, 1);
	// Just outside the 100 x 100 frame around (235, 376).
	tapPoint(eng::Vec2(235, 376 + 52));
	EXPECT_EQ(tapsBelow, 1);
}

TEST_F(NewPlayerTest, TalkTakesAnyTouchAndShowsTheCurrentStep)
{
	NewPlayer::isGameBegin = false;
	NewPlayer *overlay = showAt(1);
	ASSERT_TRUE(overlay);
	ASSERT_TRUE(overlay->getTalkNode());
	EXPECT_EQ(talkText(overlay), lang("JIAOXUE_BEGIN"));
	EXPECT_EQ(overlay->getTalkNode()->getPosition(), eng::Vec2(480, 0));
	EXPECT_EQ(overlay->getNpcSprite()->getAnchorPoint(), eng::Vec2(0.5f, 0));
	EXPECT_EQ(overlay->getTalkLabel()->getFontSize(), 24);
	EXPECT_EQ(overlay->getTalkLabel()->getDimensions(), eng::Size(300, 90));
	EXPECT_FALSE(overlay->getHighlightFrame()->isVisible());
	EXPECT_FALSE(overlay->getArrowSprite()->isVisible());

	// The talk sits over the button: the touch dismisses it, nothing below.
	tapNamed("btn_below");
	EXPECT_EQ(tapsBelow, 0);
	EXPECT_EQ(overlay->getTalkNode(), nullptr);
	EXPECT_EQ(overlay->getHighlightFrame()->getPosition(), eng::Vec2(235, 376));
	EXPECT_TRUE(overlay->getHighlightFrame()->isVisible());
	EXPECT_EQ(PlayerCard::GetAttribute()->newtaskid, 3u);
	EXPECT_EQ(reported(), (std::vector<uint32_t>{2, 3}));
}

TEST_F(NewPlayerTest, StepsReportEachAdvance)
{
	struct Case
	{
		uint32_t shown;
		std::vector<uint32_t> reports;
		const char *talk;       // null: a highlight
		eng::Vec2 frameCentre;  // of a highlight
		uint32_t after;
	};
	const Case cases[] = {
		{7, {8, 9, 10}, "ZHUANGBEI_BEGIN", {}, 10},
		{8, {9, 10}, "ZHUANGBEI_BEGIN", {}, 10},
		{5, {6, 7}, nullptr, {480, 60}, 7},
		{22, {23, 24, 25}, "QIANGHUA", {}, 25},
		{30, {31, 32}, "JIUGUAN", {}, 32},
		{46, {47, 48}, "JIAOXUE_OVER", {}, 48},
		{0, {1}, nullptr, {0, 0}, 1},
	};
	NewPlayer::isGameBegin = false;
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.shown);
		server.clearRequests();
		NewPlayer *overlay = showAt(c.shown);
		ASSERT_TRUE(overlay);
		EXPECT_EQ(reported(), c.reports);
		EXPECT_EQ(talkText(overlay), c.talk ? lang(c.talk) : std::string());
		if(!c.talk)
		{
			EXPECT_EQ(overlay->getHighlightFrame()->getPosition(), c.frameCentre);
		}
		EXPECT_EQ(PlayerCard::GetAttribute()->newtaskid, c.after);
		EXPECT_EQ(NewPlayer::currentNewPlayerIndex, static_cast<int>(c.after));
	}
}

TEST_F(NewPlayerTest, OneOverlayPerScreenChange)
{
	NewPlayer::isGameBegin = false;
	eng::RefPtr<NewPlayer> first = showAt(2);
	ASSERT_TRUE(first);
	NewPlayer *second = showAt(3);
	ASSERT_TRUE(second);
	EXPECT_EQ(first->getParent(), nullptr);
	EXPECT_EQ(first->getChildrenCount(), 0u);
	EXPECT_EQ(NewPlayer::s_newPlayer, second);
	size_t overlays = 0;
	for(eng::Node *child : screen->getChildren())
		overlays += dynamic_cast<NewPlayer *>(child) != nullptr;
	EXPECT_EQ(overlays, 1u);
	first = nullptr;
	EXPECT_EQ(NewPlayer::s_newPlayer, second);
}

TEST_F(NewPlayerTest, ClosingTalkEndsTheTutorial)
{
	NewPlayer::isGameBegin = true;
	// Step 0 at launch resumes at the closing talk.
	NewPlayer *overlay = showAt(0);
	ASSERT_TRUE(overlay);
	EXPECT_EQ(talkText(overlay), lang("JIAOXUE_OVER"));
	EXPECT_EQ(PlayerCard::GetAttribute()->newtaskid, 48u);

	eng::RefPtr<NewPlayer> keep(overlay);
	tapNamed("btn_below");
	EXPECT_EQ(tapsBelow, 0);
	EXPECT_FALSE(NewPlayer::isNewPlayer);
	EXPECT_EQ(overlay->getHighlightFrame(), nullptr);
	EXPECT_EQ(overlay->getArrowSprite(), nullptr);
	EXPECT_EQ(overlay->getParent(), screen.get());

	// The next touch takes the overlay away and reaches the button.
	tapNamed("btn_below");
	EXPECT_EQ(tapsBelow, 1);
	EXPECT_EQ(overlay->getParent(), nullptr);
	EXPECT_EQ(NewPlayer::ShowOnRunningScene(), nullptr);
	EXPECT_EQ(reported(), std::vector<uint32_t>{48});
}

TEST_F(NewPlayerTest, FinishedTutorialAtLaunch)
{
	// 48: an empty overlay stays until the first touch, which passes.
	NewPlayer *overlay = showAt(48);
	ASSERT_TRUE(overlay);
	EXPECT_FALSE(NewPlayer::isNewPlayer);
	tapNamed("btn_below");
	EXPECT_EQ(tapsBelow, 1);
	settle();
	EXPECT_EQ(NewPlayer::s_newPlayer, nullptr);

	// 49 and above: gone as soon as it is shown.
	NewPlayer::isNewPlayer = true;
	EXPECT_EQ(showAt(49), nullptr);
	EXPECT_FALSE(NewPlayer::isNewPlayer);
	for(eng::Node *child : screen->getChildren())
		EXPECT_EQ(dynamic_cast<NewPlayer *>(child), nullptr);
	EXPECT_TRUE(reported().empty());
}

TEST_F(NewPlayerTest, HubShowsTheResumedStep)
{
	PlayerCard::GetAttribute()->newtaskid = 3;
	MainScene *hub = enterHub();
	ASSERT_TRUE(hub);
	NewPlayer *overlay = NewPlayer::s_newPlayer;
	ASSERT_TRUE(overlay);
	EXPECT_EQ(overlay->getParent(), hub);
	EXPECT_EQ(talkText(overlay), lang("JIAOXUE_BEGIN"));
	EXPECT_EQ(PlayerCard::GetAttribute()->newtaskid, 2u);
	EXPECT_EQ(reported(), std::vector<uint32_t>{2});
}

TEST_F(NewPlayerTest, StepAdvancesWithoutReportPastTheEnd)
{
	PlayerCard::GetAttribute()->newtaskid = 48;
	NewPlayer::updateIndex();
	PlayerCard::GetAttribute()->newtaskid = 60;
	NewPlayer::updateIndex();
	EXPECT_EQ(PlayerCard::GetAttribute()->newtaskid, 61u);
	EXPECT_EQ(NewPlayer::currentNewPlayerIndex, 61);
	EXPECT_TRUE(reported().empty());
}

} // namespace
