/*
 * Runs timers and per-frame updates on the Director's simulated clock and checks when, how often
 * and in which order they fire. Callbacks add to counters or note the clock time, so results are
 * exact numbers of frames and microseconds. Nodes take part only while they are in the running
 * scene. The later tests remove nodes from inside their own callbacks, where both the update pass
 * and the lifetime of the node are at stake.
 */
#include "engine/scene/Scheduler.h"

#include "engine/scene/Node.h"
#include "tests/engine/scene/DirectorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Node;
using eng::RefPtr;

class SchedulerTest : public DirectorFixture
{
};

// A splash-like node: a counter every 0.1 s and a one-shot that ends it.
class Splash : public Node
{
public:
	int ticks = 0;
	// -1 means that the one-shot has not run yet; both fields are filled when it does.
	int ticksAtStart = -1;
	int64_t startedAt = -1;

	void updatePercent(float) { ++ticks; }
	void starGame(float)
	{
		ticksAtStart = ticks;
		startedAt = eng::Director::getInstance().getTime();
		// Stops the counter by the same method pointer it was scheduled with, so the ticks stay at
		// 17 though the test runs on to 3 s.
		unschedule(&Splash::updatePercent);
	}
};

} // namespace

TEST_F(SchedulerTest, IntervalAndOneShotStartedTogetherStayInStep)
{
	eng::Scene *scene = runScene();
	RefPtr<Splash> splash = Node::make<Splash>();
	scene->addChild(splash);
	// Registered before the one-shot: both are due at 1.7 s, and the 17th tick has to run first
	// for the one-shot to count it.
	splash->schedule(&Splash::updatePercent, 0.1f);
	splash->scheduleOnce(&Splash::starGame, 1.7f);
	stepSeconds(3.0);
	EXPECT_EQ(splash->ticksAtStart, 17) << "17 x 0.1 s is 1.7 s on the integer clock";
	EXPECT_EQ(splash->ticks, 17);
	EXPECT_EQ(splash->startedAt, 1700000);
	EXPECT_FALSE(splash->isScheduled(&Splash::starGame));
}

TEST_F(SchedulerTest, TimerFiresInTheFirstFrameReachingItsDueTimeAndKeepsItsPhase)
{
	eng::Scene *scene = runScene();
	std::vector<int64_t> fired;
	// 25 ms against 16.7 ms frames: due at 25, 50, 75, 100 ms.
	scene->schedule([&](float) { fired.push_back(director().getTime()); }, "t", 0.025f, 3);
	stepSeconds(0.2);
	// Frames end at 16.7, 33.3, 50, 66.7, 83.3 and 100 ms, so a timer due at 25 fires at 33.3 and
	// one due at 75 at 83.3. Counting from the actual firing would give 33.3 + 25 = 58.3 and drift
	// to 66.7. Repeat 3 means four calls in all.
	EXPECT_EQ(fired, (std::vector<int64_t>{33333, 50000, 83333, 100000}));
}

TEST_F(SchedulerTest, TimersDueInOneFrameFireInRegistrationOrder)
{
	eng::Scene *scene = runScene();
	std::vector<std::string> order;
	// 16 ms and 1 ms both lie within the first 16.7 ms frame, so only registration order can
	// decide between them.
	scene->scheduleOnce([&](float) { order.push_back("late due, first registered"); }, "a", 0.016f);
	scene->scheduleOnce([&](float) { order.push_back("early due, second registered"); }, "b", 0.001f);
	director().step();
	EXPECT_EQ(order, (std::vector<std::string>{"late due, first registered", "early due, second registered"}));
}

TEST_F(SchedulerTest, RepeatCountsAndUnschedule)
{
	struct Case { unsigned repeat; int fires; const char *why; };
	const Case cases[] = {
		{0, 1, "repeat 0 fires once"},
		{2, 3, "repeat n fires n + 1 times"},
		{eng::Scheduler::kRepeatForever, 10, "forever"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// Each case starts from a new clock and no timers, so one second always covers ten
		// intervals of 0.1 s.
		director().reset();
		eng::Scene *scene = runScene();
		int fires = 0;
		scene->schedule([&](float) { ++fires; }, "t", 0.1f, c.repeat);
		stepSeconds(1.0);
		EXPECT_EQ(fires, c.fires);
	}
	eng::Scene *scene = runScene();
	// An unknown key is accepted without effect.
	scene->unschedule("never scheduled");
	int fires = 0;
	scene->schedule([&](float) { ++fires; }, "t", 0.1f);
	// Covers the firings at 0.1 and 0.2 s; the one due at 0.3 s is cancelled before it comes.
	stepSeconds(0.25);
	scene->unschedule("t");
	stepSeconds(1.0);
	EXPECT_EQ(fires, 2);
}

TEST_F(SchedulerTest, NodeOutsideTheRunningSceneWaitsUntilItEnters)
{
	eng::Scene *scene = runScene();
	RefPtr<Node> node = Node::create();
	int updates = 0;
	std::vector<int64_t> fired;
	node->schedule([&](float) { fired.push_back(director().getTime()); }, "t", 0.5f, 0);
	node->scheduleUpdate();
	struct Counter : Node
	{
		int *count = nullptr;
		void update(float) override { ++*count; }
	};
	RefPtr<Counter> counter = Node::make<Counter>();
	counter->count = &updates;
	counter->scheduleUpdate();
	// A full second passes, twice the delay of the timer, and nothing runs because neither node is
	// in the scene.
	stepSeconds(1.0);
	EXPECT_TRUE(fired.empty());
	EXPECT_EQ(updates, 0);
	scene->addChild(node);
	scene->addChild(counter);
	stepSeconds(0.5);
	// Entered at 1.0 s and fired 0.5 s later; the second spent waiting doesn't count. The same
	// half second holds 30 frames and so 30 updates.
	EXPECT_EQ(fired, (std::vector<int64_t>{1500000})) << "the delay counts from the moment it entered";
	EXPECT_EQ(updates, 30);
}

TEST_F(SchedulerTest, StoppedFrameLoopFreezesTimers)
{
	eng::Scene *scene = runScene();
	int fires = 0;
	scene->schedule([&](float) { ++fires; }, "t", 0.1f);
	stepSeconds(0.5);
	director().stopAnimation();
	// 600 steps would be 10 s of running frames; here each returns false and the clock stays put.
	for(int i = 0; i < 600; ++i)
		EXPECT_FALSE(director().step());
	EXPECT_EQ(fires, 5);
	EXPECT_EQ(director().getTime(), 500000);
	director().startAnimation();
	stepSeconds(0.1);
	// A single new firing after the restart: the stopped steps are not made up for.
	EXPECT_EQ(fires, 6);
}

namespace {

// Removes itself and its sibling on its first update.
class Remover : public Node
{
public:
	Node *sibling = nullptr;
	int *updates = nullptr;
	bool withCleanup = true;
	void update(float) override
	{
		++*updates;
		Node *other = sibling;
		bool cleanupNodes = withCleanup;
		// The sibling goes first; this node's own removal has to be the last statement, as no
		// member may be used after it.
		other->removeFromParentAndCleanup(cleanupNodes);
		removeFromParentAndCleanup(cleanupNodes); // may free this node
	}
};

class Counted : public Node
{
public:
	int *updates = nullptr;
	void update(float) override { ++*updates; }
};

} // namespace

TEST_F(SchedulerTest, NodeRemovingItselfAndItsSiblingIsNotUpdatedAgain)
{
	// Leaving the scene must end the updates in both modes, even where the removal does no
	// clean-up.
	for(bool cleanup : {true, false})
	{
		SCOPED_TRACE(cleanup ? "with clean-up" : "without clean-up");
		director().reset();
		eng::Scene *scene = runScene();
		int removerUpdates = 0;
		int siblingUpdates = 0;
		Remover *remover = Node::make<Remover>();
		Counted *sibling = Node::make<Counted>();
		scene->addChild(remover);
		scene->addChild(sibling);
		remover->sibling = sibling;
		remover->updates = &removerUpdates;
		remover->withCleanup = cleanup;
		sibling->updates = &siblingUpdates;
		// Scheduled first so that it runs first, while the sibling's update in that same frame is
		// still to come.
		remover->scheduleUpdate();
		sibling->scheduleUpdate();
		director().stepFrames(5);
		EXPECT_EQ(removerUpdates, 1);
		EXPECT_EQ(siblingUpdates, 0) << "a removed node is not updated in the same frame";
		EXPECT_EQ(scene->getChildrenCount(), 0u);
	}
}

TEST_F(SchedulerTest, TargetStaysAliveWhileItsTimerRuns)
{
	eng::Scene *scene = runScene();
	struct SelfRemover : Node
	{
		bool *destroyed = nullptr;
		bool aliveAfterRemoval = false;
		~SelfRemover() override { *destroyed = true; }
		void fire(float)
		{
			removeFromParent();
			// Reads the flag through a member right after the removal, which works only if
			// something still holds the node.
			aliveAfterRemoval = !*destroyed;
		}
	};
	bool destroyed = false;
	bool aliveAfterRemoval = false;
	{
		SelfRemover *node = Node::make<SelfRemover>();
		node->destroyed = &destroyed;
		scene->addChild(node);
		// Captures a raw pointer on purpose: a RefPtr in the callback would itself keep the node
		// alive and hide what is tested. By 0.1 s the pool has been drained, so apart from the
		// scene only the running timer can hold it.
		node->schedule([node, &aliveAfterRemoval](float dt) {
			node->fire(dt);
			aliveAfterRemoval = node->aliveAfterRemoval;
		}, "t", 0.1f);
	}
	stepSeconds(0.2);
	EXPECT_TRUE(aliveAfterRemoval);
	EXPECT_TRUE(destroyed) << "freed once the callback returned";
}
