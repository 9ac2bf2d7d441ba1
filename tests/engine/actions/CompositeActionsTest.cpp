/*
 * Checks the timing of sequences, spawns, repeats and eases when they are nested or when frames do
 * not line up with their members. The tests step the director and compare positions, call order
 * and recorded times with values worked out from the durations. The rule behind them is that time
 * left over when one member ends goes to the next, so a composite does not drift with the frame
 * length.
 */
#include "engine/actions/EaseSineOut.h"
#include "tests/engine/actions/ActionTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using eng::Vec2;

class CompositeActions : public ActionFixture
{
};

} // namespace

TEST_F(CompositeActions, SequenceOfASpawnThenAMoveEndsOnTimeWithCarriedOverTime)
{
	struct Case { double frame; int doneAtStep; const char *why; };
	// At 0.03 s a frame, 33 steps reach 0.99 s and 34 reach 1.02 s, so the 1 s sequence ends at
	// step 34.
	const Case cases[] = {
		{1.0 / 60, 60, "frames that meet the member boundaries"},
		{0.03, 34, "frames that straddle them: 0.51 s leaves 0.01 s for the second move"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// The checks below read getTime() as time since the action began, so each case needs a
		// fresh clock, and with it a new scene and node.
		director().reset();
		scene = runScene();
		node = eng::Node::create();
		scene->addChild(node);
		director().setAnimationInterval(c.frame);
		node->runAction(eng::Sequence::create({
			eng::Spawn::create({eng::ScaleTo::create(0.25f, 2), eng::MoveBy::create(0.5f, Vec2(100, 0))}),
			eng::MoveBy::create(0.5f, Vec2(0, 50)),
		}));
		int steps = 0;
		// The step limit keeps an action that never ends from hanging the test.
		while(node->getNumberOfRunningActions() > 0 && steps < 1000)
		{
			director().step();
			++steps;
			int64_t t = director().getTime();
			// The second move has had exactly the time past 0.5 s.
			if(t > 500000 && t < 1000000)
			{
				// At step 17 of the 0.03 s case t is 510000, so y should be 50 x 10000 / 500000 =
				// 1.
				EXPECT_NEAR(node->getPositionY(), 50.0 * (t - 500000) / 500000.0, 1e-3) << "at " << t;
			}
		}
		EXPECT_EQ(steps, c.doneAtStep);
		EXPECT_EQ(node->getPosition(), Vec2(100, 50));
		EXPECT_FLOAT_EQ(node->getScale(), 2);
	}
}

TEST_F(CompositeActions, ZeroDurationsCompleteAtTheFirstStep)
{
	std::vector<std::string> calls;
	// No member takes any time, so the whole chain, with the three rounds of the repeat, finishes
	// in one step and in list order.
	node->runAction(eng::Sequence::create({
		eng::CallFunc::create([&] { calls.push_back("a"); }),
		eng::DelayTime::create(0),
		eng::CallFunc::create([&] { calls.push_back("b"); }),
		eng::Repeat::create(eng::CallFunc::create([&] { calls.push_back("r"); }), 3),
		eng::Spawn::create({eng::CallFunc::create([&] { calls.push_back("s"); })}),
	}));
	EXPECT_TRUE(calls.empty()) << "nothing runs before the first step";
	director().step();
	EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "r", "r", "r", "s"}));
	EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActions, NestedCompositesKeepExactTime)
{
	// Repeat of a sequence of a spawn, under an ease, inside a sequence.
	std::vector<int64_t> rounds;
	// A spawn lasts as long as its longest member, so one round takes 0.15 s, not 0.1 s.
	auto round = eng::Sequence::create({
		eng::Spawn::create({eng::MoveBy::create(0.1f, Vec2(1, 0)), eng::DelayTime::create(0.15f)}),
		eng::CallFunc::create([&] { rounds.push_back(director().getTime()); }),
	});
	node->runAction(eng::Sequence::create({
		eng::Repeat::create(round, 4),
		eng::EaseSineOut::create(eng::MoveBy::create(0.4f, Vec2(0, 10))),
		eng::CallFunc::create([&] { rounds.push_back(-director().getTime()); }),
	}));
	stepSeconds(2);
	EXPECT_EQ(rounds, (std::vector<int64_t>{150000, 300000, 450000, 600000, -1000000}));
	EXPECT_EQ(node->getPosition(), Vec2(4, 10));
}

TEST_F(CompositeActions, RepeatForeverNeverFinishesAndKeepsItsPhase)
{
	node->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.5f, 360)))->setTag(7);
	stepSeconds(100.25);
	EXPECT_NE(node->getActionByTag(7), nullptr);
	// 100.25 s is 200.5 rounds of 0.5 s. fmod takes off whole turns and leaves the half turn.
	EXPECT_NEAR(std::fmod(node->getRotation(), 360.0f), 180, 1e-2) << "half way through round 201";
}

TEST_F(CompositeActions, RepeatForeverOfAZeroDurationRunsOncePerFrame)
{
	int calls = 0;
	// A round with no duration uses up no time, so repeating until the frame's time is spent would
	// never return; one call per frame is the rule.
	node->runAction(eng::RepeatForever::create(eng::CallFunc::create([&] { ++calls; })));
	director().stepFrames(5);
	EXPECT_EQ(calls, 5);
}

TEST_F(CompositeActions, RepeatRunsItsRoundsBackToBack)
{
	// A round lasts 0.25 s and moves 10 - 5 = 5 units, so two rounds give 10 at 0.5 s and all four
	// give 20 at 1 s.
	node->runAction(eng::Repeat::create(eng::Sequence::create({eng::MoveBy::create(0.2f, Vec2(10, 0)),
		eng::MoveBy::create(0.05f, Vec2(-5, 0))}), 4));
	stepSeconds(0.5);
	EXPECT_EQ(node->getPosition(), Vec2(10, 0));
	EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
	stepSeconds(0.5);
	EXPECT_EQ(node->getPosition(), Vec2(20, 0));
	EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
