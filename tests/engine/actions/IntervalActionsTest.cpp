/*
 * Runs engine actions on a node owned by the shared fixture and checks opacity, position, scale
 * and rotation at chosen moments. Most cases follow the same path: set a known start state, run an
 * action, advance time with stepSeconds, then compare the node. Halfway checks pin the
 * interpolation, and end checks pin the exact landing value. Some cases also require the
 * running-action count to fall back to zero, so a finished action has to leave the node by itself.
 */
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "tests/engine/actions/ActionTestKit.h"

#include <gtest/gtest.h>

namespace {

using eng::Vec2;

class IntervalActions : public ActionFixture
{
};

} // namespace

TEST_F(IntervalActions, FadeReachesTheMiddleAndTheEndOnTime)
{
	node->setOpacity(0);
	node->runAction(eng::FadeTo::create(0.2f, 180));
	// Half of the 0.2 seconds has passed, so the opacity is half of 180.
	stepSeconds(0.1);
	EXPECT_EQ(node->getOpacity(), 90);
	stepSeconds(0.1);
	EXPECT_EQ(node->getOpacity(), 180);
	EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActions, FadeInAndOutStartFromTheirFixedEnds)
{
	node->setOpacity(100);
	node->runAction(eng::FadeOut::create(1.0f));
	// The starting opacity of 100 is ignored: the fade runs from 255 to 0, and half of 255 is
	// 127.5, expected here rounded up to 128.
	stepSeconds(0.5);
	EXPECT_EQ(node->getOpacity(), 128) << "a restarted fade-out begins opaque again";
	node->stopAllActions();
	node->runAction(eng::FadeIn::create(1.0f));
	// One step is enough to show the jump to the transparent end; a fade-in continuing from the
	// old opacity would still be near 128.
	director().step();
	EXPECT_LT(node->getOpacity(), 10);
	stepSeconds(1.0);
	EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(IntervalActions, MovesScalesAndTurnsLandExactly)
{
	// Every case starts at (1, 2), scale 2, rotation -10.
	struct Case { const char *why; eng::RefPtr<eng::FiniteTimeAction> action; Vec2 position; float scale, rotation; };
	// Relative actions build on the common start: (1, 2) plus (10, 20) is (11, 22), scale 2 times
	// 3 is 6, and -10 plus 720 is 710, which is not wrapped into one turn.
	const Case cases[] = {
		{"move to", eng::MoveTo::create(0.3f, Vec2(15.5f, -3.25f)), {15.5f, -3.25f}, 2, -10},
		{"move by from the start point", eng::MoveBy::create(0.3f, Vec2(10, 20)), {11, 22}, 2, -10},
		{"scale to", eng::ScaleTo::create(0.3f, 1.2f), {1, 2}, 1.2f, -10},
		{"scale by multiplies", eng::ScaleBy::create(0.3f, 3), {1, 2}, 6, -10},
		{"rotate by", eng::RotateBy::create(0.3f, 720), {1, 2}, 2, 710},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// The node is shared by all cases, so its state is put back before each one.
		node->setPosition(1, 2);
		node->setScale(2);
		node->setRotation(-10);
		node->runAction(c.action);
		stepSeconds(0.3);
		EXPECT_EQ(node->getPosition(), c.position);
		EXPECT_FLOAT_EQ(node->getScale(), c.scale);
		EXPECT_FLOAT_EQ(node->getRotation(), c.rotation);
		EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
	}
}

TEST_F(IntervalActions, RotateToTakesTheShortWay)
{
	struct Case { float from, to, halfway; };
	// From 10 to 350 is 340 forwards but only 20 backwards, so halfway is 0. From 350 to 10 the
	// turn passes 360 instead of going back. A start of 720 counts as 0, which puts halfway to 90
	// at 45.
	const Case cases[] = {{10, 350, 0}, {350, 10, 360}, {0, 90, 45}, {-90, 180, -135}, {720, 90, 45}};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
		node->setRotation(c.from);
		node->runAction(eng::RotateTo::create(0.5f, c.to));
		stepSeconds(0.25);
		EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3);
		// Lets the turn finish, so it cannot act on the rotation the next case sets.
		stepSeconds(0.25);
	}
}

TEST_F(IntervalActions, ReversedMovesComeBackExactly)
{
	node->setPosition(100, 100);
	eng::RefPtr<eng::MoveBy> up = eng::MoveBy::create(2.0f, Vec2(0, 30));
	node->runAction(eng::Sequence::create({up, up->reverse()}));
	stepSeconds(2.0);
	EXPECT_EQ(node->getPosition(), Vec2(100, 130));
	stepSeconds(2.0);
	EXPECT_EQ(node->getPosition(), Vec2(100, 100));
	eng::RefPtr<eng::MoveTo> to = eng::MoveTo::create(1.0f, Vec2(0, 0));
	node->runAction(to);
	stepSeconds(1.0);
	// The reverse is taken only after the move has run, because the start point (100, 100) is
	// known from that run and not from create.
	node->runAction(to->reverse());
	stepSeconds(1.0);
	EXPECT_EQ(node->getPosition(), Vec2(100, 100)) << "a started move-to reverses to where it began";
}
