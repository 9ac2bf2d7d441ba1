/*
 * Checks how running actions are found, stopped, paused and resumed as nodes and the director
 * change state. Most cases start a move of 60 units a second, step the director, and read from the
 * position how much time the action has really had. Others start or stop actions from inside a
 * callback, where the order of actions within one frame decides the result.
 */
#include "engine/scene/ActionManager.h"

#include "tests/engine/actions/ActionTestKit.h"

#include <gtest/gtest.h>

namespace {

using eng::Vec2;

class ActionManagerTest : public ActionFixture
{
};

} // namespace

TEST_F(ActionManagerTest, TagsFindRunningActionsOnly)
{
	node->runAction(eng::MoveBy::create(0.5f, Vec2(10, 0)))->setTag(1);
	node->runAction(eng::RotateBy::create(1.0f, 90))->setTag(2);
	node->runAction(eng::ScaleTo::create(1.0f, 2))->setTag(3);
	EXPECT_NE(node->getActionByTag(1), nullptr);
	stepSeconds(0.5);
	EXPECT_EQ(node->getActionByTag(1), nullptr) << "finished";
	node->stopActionByTag(2);
	EXPECT_EQ(node->getActionByTag(2), nullptr);
	EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
	node->stopAllActions();
	EXPECT_EQ(node->getActionByTag(3), nullptr);
	// The rotation was stopped half way; another second of steps would change this value if it
	// were still running.
	float rotation = node->getRotation();
	stepSeconds(1.0);
	EXPECT_EQ(node->getRotation(), rotation);
}

TEST_F(ActionManagerTest, StoppedFrameLoopFreezesActionsAndTimers)
{
	node->runAction(eng::MoveBy::create(1.0f, Vec2(60, 0)));
	int ticks = 0;
	node->schedule([&](float) { ++ticks; }, "tick", 0.1f);
	stepSeconds(0.5);
	director().stopAnimation();
	// 300 frames would be seconds of game time, yet the move stays at 30 and the timer at 5 ticks.
	// After the restart both go on from there, with no catching up.
	director().stepFrames(300);
	EXPECT_EQ(node->getPosition(), Vec2(30, 0));
	EXPECT_EQ(ticks, 5);
	director().startAnimation();
	stepSeconds(0.5);
	EXPECT_EQ(node->getPosition(), Vec2(60, 0));
	EXPECT_EQ(ticks, 10);
}

TEST_F(ActionManagerTest, ActionsOfANodeOffTheRunningSceneWaitUntilItEnters)
{
	eng::RefPtr<eng::Node> offScreen = eng::Node::create();
	offScreen->runAction(eng::MoveBy::create(1.0f, Vec2(60, 0)));
	stepSeconds(1.0);
	EXPECT_EQ(offScreen->getPosition(), Vec2(0, 0));
	scene->addChild(offScreen);
	stepSeconds(0.5);
	EXPECT_EQ(offScreen->getPosition(), Vec2(30, 0));
	// Passing false keeps the action on the node, so it is paused rather than dropped.
	offScreen->removeFromParentAndCleanup(false);
	stepSeconds(0.5);
	EXPECT_EQ(offScreen->getPosition(), Vec2(30, 0)) << "paused again off screen";
}

TEST_F(ActionManagerTest, ActionsStartedInACallbackStepFromTheNextFrame)
{
	node->runAction(eng::CallFunc::createWithNode([](eng::Node *n) { n->runAction(eng::MoveBy::create(0.5f, Vec2(30, 0))); }));
	// This step runs the callback, which adds the move. The move gets no time in this frame, so it
	// needs the full 0.5 s afterwards.
	director().step();
	EXPECT_EQ(node->getPosition(), Vec2(0, 0));
	stepSeconds(0.5);
	EXPECT_EQ(node->getPosition(), Vec2(30, 0));
}

TEST_F(ActionManagerTest, ActionStoppedFromAnotherNodesCallbackIsNotSteppedAgain)
{
	eng::RefPtr<eng::Node> watch = eng::Node::create();
	// The callback captures a plain pointer, so it adds no reference to the count checked at the
	// end.
	eng::Node *other = watch;
	scene->addChild(other);
	node->runAction(eng::CallFunc::create([other] {
		other->stopAllActions();
		other->removeFromParent();
	}));
	// Started after the callback on node, so the callback comes first in the step. A single step
	// of this move would have shown as a shift in x.
	other->runAction(eng::MoveBy::create(1.0f, Vec2(60, 0)));
	director().step();
	EXPECT_EQ(watch->getPosition(), Vec2(0, 0)) << "stopped before its turn in the same frame";
	EXPECT_EQ(watch->getParent(), nullptr);
	// Only watch still holds the node: the scene and the stopped action have let go.
	EXPECT_EQ(watch->getReferenceCount(), 1);
}
