/*
 * Checks the tutorial overlay: which step it shows, which touches it lets through and which
 * advances it reports to the server. The state lives in static members of NewPlayer and in the
 * player's newtaskid, so a test sets both before it asks for an overlay. Showing a step advances
 * newtaskid at once, so the model is already ahead of what is on screen. The first overlay of a
 * run also moves the step to a resume point unless isGameBegin is false. Touches wait for an
 * exchange, because pending step reports keep the waiting indicator up.
 */
#include "Classes/core/NewPlayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/engine/ui/ClaimingLayer.h"
#include "tests/login/HubTestWorld.h"

#include <iterator>

namespace {

using eng::UiDriver;

class NewPlayerTest : public HubTestWorld
{
protected:
	void SetUp() override
	{
		HubTestWorld::SetUp();
		// The flag is static, so what a test that ended the tutorial left behind has to be set
		// back here.
		NewPlayer::isNewPlayer = true;
		// A screen with a button under the frame of step 2 and one elsewhere.
		screen = eng::Scene::create();
		eng::RefPtr<eng::WidgetLayer> widgets = eng::WidgetLayer::create();
		// The 80 by 80 button spans 195 to 275 across, inside the frame of step 2, which spans 185
		// to 285.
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
		// Requests still on their way are brought in first, and this exchange also lets a frame
		// pass. The list runs from the last clearRequests and leaves out other request types.
		exchange();
		std::vector<uint32_t> steps;
		for(const ReceivedRequest &request : server.getRequests())
			if(const auto *task = request.as<Common::MsgNewTaskReq>())
				steps.push_back(task->nums());
		return steps;
	}

	// The overlay a screen on the tutorial's path shows now.
	NewPlayer *showAt(uint32_t taskId)
	{
		// The step goes into the model first, because the overlay takes it from there. The result
		// is null once the tutorial is over.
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

	void settle() { exchange(); }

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
	// A launch at any step of a range resumes at one fixed step: 12 goes back to 9, and 6 goes
	// forward to it. In the row from 49 to 60 the 49 is only a mark, as each of those steps keeps
	// its own number.
	const Range ranges[] = {
		{0, 0, 47}, {1, 5, 1}, {6, 14, 9}, {15, 20, 16}, {21, 29, 24}, {30, 34, 31},
		{35, 40, 36}, {41, 45, 41}, {46, 47, 47}, {48, 48, 48}, {49, 60, 49}, {61, 61, 61},
	};
	for(const Range &range : ranges)
		for(unsigned step = range.first; step <= range.last; ++step)
		{
			SCOPED_TRACE(step);
			// Creating an overlay below step 48 clears the flag, so it is raised again for each
			// step.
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
	// The overlay is not kept; the index and the flag are static and remain, so the second
	// creation at 12 stays at 12.
	NewPlayer::create();
	EXPECT_EQ(NewPlayer::currentNewPlayerIndex, 9);
	PlayerCard::GetAttribute()->newtaskid = 12;
	NewPlayer::create();
	EXPECT_EQ(NewPlayer::currentNewPlayerIndex, 12);
}

// One step of the tutorial as the player meets it: the advances it makes,
// then a talk (the text of its key) or a frame (a touch inside reaches what
// lies below, one outside is kept) with an arrow beside it, turned by its
// angle and sliding by its movement each frame.
struct StepRow
{
	uint32_t step;
	// Advances beyond the usual one: step 7 with 2 extra ends at 10.
	uint32_t extra;
	const char *talk;  // null: a frame
	float cx, cy, width, height;
	float ax, ay;
	int angle;
	float dx, dy;
};

// The zeros are never compared: the table test leaves a talk row before it comes to frame or arrow
// positions.
constexpr StepRow Talk(uint32_t step, uint32_t extra, const char *key)
{
	return {step, extra, key, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

constexpr StepRow Frame(uint32_t step, uint32_t extra, float cx, float cy, float w, float h, float ax, float ay,
	int angle, float dx, float dy)
{
	return {step, extra, nullptr, cx, cy, w, h, ax, ay, angle, dx, dy};
}

// One row per step in order, from 1 to kLastStep. Angle and movement belong together: 90 is an
// arrow at greater x than the frame that moves by -1 in x, 270 one at smaller x that moves by 1, 0
// one at greater y that moves by -1 in y, and 180 one at smaller y that moves by 1.
const StepRow kSteps[] = {
	Talk(1, 0, "JIAOXUE_BEGIN"),
	Frame(2, 0, 235, 376, 100, 100, 385, 376, 90, -1, 0),
	Frame(3, 0, 302, 552, 572, 147, 700, 552, 90, -1, 0),
	Frame(4, 0, 130, 95, 165, 50, 280, 95, 90, -1, 0),
	Frame(5, 1, 480, 60, 210, 70, 630, 60, 90, -1, 0),
	Frame(6, 0, 480, 60, 210, 70, 630, 60, 90, -1, 0),
	Talk(7, 2, "ZHUANGBEI_BEGIN"),
	Talk(8, 1, "ZHUANGBEI_BEGIN"),
	Talk(9, 0, "ZHUANGBEI_BEGIN"),
	Frame(10, 0, 200, 50, 105, 110, 200, 200, 0, 0, -1),
	Frame(11, 0, 125, 390, 137, 135, 300, 390, 90, -1, 0),
	Frame(12, 0, 385, 135, 64, 60, 550, 135, 90, -1, 0),
	Frame(13, 0, 128, 94, 137, 43, 300, 94, 90, -1, 0),
	Frame(14, 0, 927, 610, 47, 43, 727, 610, 270, 1, 0),
	Frame(15, 0, 927, 610, 47, 43, 727, 610, 270, 1, 0),
	Talk(16, 0, "ZHUANGBEI_OVER"),
	Frame(17, 0, 235, 376, 100, 100, 385, 376, 90, -1, 0),
	Frame(18, 0, 302, 552, 572, 147, 700, 552, 90, -1, 0),
	Frame(19, 0, 310, 95, 165, 50, 460, 95, 90, -1, 0),
	Frame(20, 1, 480, 60, 210, 70, 630, 60, 90, -1, 0),
	Frame(21, 0, 480, 60, 210, 70, 630, 60, 90, -1, 0),
	Talk(22, 2, "QIANGHUA"),
	Talk(23, 1, "QIANGHUA"),
	Talk(24, 0, "QIANGHUA"),
	Frame(25, 0, 295, 50, 105, 110, 295, 200, 0, 0, -1),
	Frame(26, 0, 387, 560, 167, 49, 387, 410, 180, 0, 1),
	Frame(27, 0, 125, 95, 210, 70, 375, 95, 90, -1, 0),
	Frame(28, 0, 724, 92, 210, 70, 500, 92, 270, 1, 0),
	Frame(29, 0, 927, 610, 47, 43, 727, 610, 270, 1, 0),
	Talk(30, 1, "JIUGUAN"),
	Talk(31, 0, "JIUGUAN"),
	Frame(32, 0, 663, 470, 45, 72, 500, 470, 270, 1, 0),
	Frame(33, 0, 791, 105, 120, 60, 600, 105, 270, 1, 0),
	Frame(34, 0, 480, 110, 120, 60, 280, 110, 270, 1, 0),
	Frame(35, 0, 927, 610, 47, 43, 727, 610, 270, 1, 0),
	Talk(36, 0, "ZHENXING"),
	Frame(37, 0, 500, 50, 105, 110, 500, 200, 0, 0, -1),
	Frame(38, 0, 327, 385, 127, 167, 450, 385, 90, -1, 0),
	Frame(39, 0, 330, 163, 127, 167, 480, 163, 90, -1, 0),
	Frame(40, 0, 927, 610, 47, 43, 727, 610, 270, 1, 0),
	Talk(41, 0, "XIANZHAN"),
	Frame(42, 0, 362, 280, 60, 74, 512, 280, 90, -1, 0),
	Frame(43, 0, 110, 103, 60, 74, 260, 103, 90, -1, 0),
	Frame(44, 1, 480, 60, 210, 70, 630, 60, 90, -1, 0),
	Frame(45, 0, 480, 60, 210, 70, 630, 60, 90, -1, 0),
	Talk(46, 1, "JIAOXUE_OVER"),
	Talk(47, 0, "JIAOXUE_OVER"),
};

// The upper bounds are exclusive, so 960 and 640 lie off the screen. Some frames reach past the
// edge: the lower corner points of step 10 are at 50 - 55 + 2 = -3, and these are skipped.
bool OnScreen(const eng::Vec2 &point)
{
	return point.x >= 0 && point.x < 960 && point.y >= 0 && point.y < 640;
}

TEST_F(NewPlayerTest, EveryStepShowsItsTalkOrItsFrame)
{
	// Nothing but a layer below that counts what reaches it.
	eng::RefPtr<eng::Scene> bare = eng::Scene::create();
	eng::RefPtr<ClaimingLayer> below = ClaimingLayer::create(100);
	bare->addChild(below.get());
	director().replaceScene(bare.get());
	director().stepFrames(1);
	// Turns off the roll-back, so each row shows exactly its own step.
	NewPlayer::isGameBegin = false;

	ASSERT_EQ(std::size(kSteps), static_cast<size_t>(NewPlayer::kLastStep));
	for(const StepRow &row : kSteps)
	{
		SCOPED_TRACE(row.step);
		server.clearRequests();
		NewPlayer *overlay = showAt(row.step);
		ASSERT_TRUE(overlay);
		eng::Sprite *frame = overlay->getHighlightFrame();
		eng::Sprite *arrow = overlay->getArrowSprite();
		ASSERT_TRUE(frame && arrow);
		EXPECT_EQ(frame->isVisible(), row.talk == nullptr);
		EXPECT_EQ(arrow->isVisible(), row.talk == nullptr);
		EXPECT_EQ(talkText(overlay), row.talk ? lang(row.talk) : std::string());
		if(!row.talk)
		{
			// Read before reported(), whose exchange lets a frame pass and moves the arrow.
			EXPECT_EQ(arrow->getPosition(), eng::Vec2(row.ax, row.ay));
			EXPECT_EQ(arrow->getRotation(), row.angle);
		}

		// The step and its extra advances, each reported while the step is
		// still within the tutorial.
		std::vector<uint32_t> reports;
		// Step 5 with one extra reports 6 and 7; step 47 reports 48, the last number that is sent.
		for(uint32_t next = row.step + 1; next <= row.step + 1 + row.extra; ++next)
			reports.push_back(next);
		EXPECT_EQ(reported(), reports);
		EXPECT_EQ(PlayerCard::GetAttribute()->newtaskid, row.step + 1 + row.extra);
		if(row.talk)
			continue;

		// One frame later the arrow has moved once towards the frame.
		EXPECT_EQ(arrow->getPosition(), eng::Vec2(row.ax + row.dx, row.ay + row.dy));

		// Points are taken 2 units to either side of each edge. Step 2 has half a width of 50, so
		// 187 and 283 count as inside and 183 and 287 as outside.
		const float halfW = row.width / 2, halfH = row.height / 2;
		const eng::Vec2 inside[] = {{row.cx, row.cy}, {row.cx - halfW + 2, row.cy - halfH + 2},
			{row.cx + halfW - 2, row.cy + halfH - 2}, {row.cx - halfW + 2, row.cy + halfH - 2},
			{row.cx + halfW - 2, row.cy - halfH + 2}};
		const eng::Vec2 outside[] = {{row.cx - halfW - 2, row.cy}, {row.cx + halfW + 2, row.cy},
			{row.cx, row.cy - halfH - 2}, {row.cx, row.cy + halfH + 2}};
		for(const eng::Vec2 &point : inside)
		{
			if(!OnScreen(point))
				continue;
			const int before = below->began;
			tapPoint(point);
			EXPECT_EQ(below->began, before + 1) << "inside at " << point.x << "," << point.y;
		}
		for(const eng::Vec2 &point : outside)
		{
			if(!OnScreen(point))
				continue;
			const int before = below->began;
			tapPoint(point);
			EXPECT_EQ(below->began, before) << "outside at " << point.x << "," << point.y;
		}
		// A touch that is passed on does not take the overlay away; showing the next one does.
		EXPECT_EQ(overlay->getParent(), bare.get());
	}
}

TEST_F(NewPlayerTest, ArrowSlidesTowardsTheFrameAndJumpsBack)
{
	NewPlayer::isGameBegin = false;
	NewPlayer *overlay = showAt(14);
	ASSERT_TRUE(overlay);
	eng::Sprite *arrow = overlay->getArrowSprite();
	// The arrow covers 39 units in 39 frames, from 727 to 766, and the 40th frame puts it back at
	// 727, so the slide repeats every 40 frames.
	director().stepFrames(39);
	EXPECT_EQ(arrow->getPosition(), eng::Vec2(727 + 39, 610));
	director().stepFrames(1);
	EXPECT_EQ(arrow->getPosition(), eng::Vec2(727, 610));
	director().stepFrames(10);
	EXPECT_EQ(arrow->getPosition(), eng::Vec2(737, 610));
	// Fifty frames give one report: a step advances when it is shown, not as time passes.
	EXPECT_EQ(reported(), std::vector<uint32_t>{15});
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
	EXPECT_FALSE(overlay->getHighlightFrame()->isVisible());
	EXPECT_FALSE(overlay->getArrowSprite()->isVisible());

	// The talk sits over the button: the touch dismisses it, nothing below.
	tapNamed("btn_below");
	EXPECT_EQ(tapsBelow, 0);
	EXPECT_EQ(overlay->getTalkNode(), nullptr);
	// Showing the talk had already advanced 1 to 2, so the touch brings up the frame of step 2,
	// and showing that advances to 3.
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
	// With the roll-back off, step 0 shows no talk and leaves the frame at the origin, yet it
	// still advances to 1.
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
	// Letting the old overlay go must not reset the shared pointer, which by now belongs to its
	// successor.
	first = nullptr;
	EXPECT_EQ(NewPlayer::s_newPlayer, second);
	EXPECT_EQ(reported(), (std::vector<uint32_t>{3, 4}));
}

TEST_F(NewPlayerTest, ClosingTalkEndsTheTutorial)
{
	// The flag makes 0 resume at 47, and showing that advances to 48. The roll-back itself is not
	// reported, which is why 48 is the only report at the end.
	NewPlayer::isGameBegin = true;
	// Step 0 at launch resumes at the closing talk.
	NewPlayer *overlay = showAt(0);
	ASSERT_TRUE(overlay);
	EXPECT_EQ(talkText(overlay), lang("JIAOXUE_OVER"));
	EXPECT_EQ(PlayerCard::GetAttribute()->newtaskid, 48u);

	eng::RefPtr<NewPlayer> keep(overlay);
	// This touch is spent on the talk. It ends the tutorial and strips the frame and arrow, but
	// the bare overlay stays until the touch after it.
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
	// The flag is raised again before this call, because with it down a null result would say
	// nothing about step 49.
	EXPECT_EQ(showAt(49), nullptr);
	EXPECT_FALSE(NewPlayer::isNewPlayer);
	for(eng::Node *child : screen->getChildren())
		EXPECT_EQ(dynamic_cast<NewPlayer *>(child), nullptr);
	EXPECT_TRUE(reported().empty());
}

TEST_F(NewPlayerTest, HubShowsTheResumedStep)
{
	PlayerCard::GetAttribute()->newtaskid = 3;
	// Step 3 lies in the range from 1 to 5, so the hub resumes at 1, and showing its talk advances
	// to 2.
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
	// Reports stop at 48: going from 48 to 49 and from 60 to 61 moves the step but sends nothing.
	PlayerCard::GetAttribute()->newtaskid = 48;
	NewPlayer::updateIndex();
	PlayerCard::GetAttribute()->newtaskid = 60;
	NewPlayer::updateIndex();
	EXPECT_EQ(PlayerCard::GetAttribute()->newtaskid, 61u);
	EXPECT_EQ(NewPlayer::currentNewPlayerIndex, 61);
	EXPECT_TRUE(reported().empty());
}

} // namespace
