/*
 * Checks the easing curves in two ways: by asking ease() for single points, and by running an
 * eased move through the director. A last test covers reverse(), which gives the opposite curve
 * for a sine ease but null for the back-out ease tried here.
 */
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "tests/engine/actions/ActionTestKit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class Ease : public ActionFixture
{
};

} // namespace

TEST_F(Ease, CurvesAtFixedPoints)
{
	using Make = std::function<eng::RefPtr<eng::ActionEase>(eng::FiniteTimeAction *)>;
	// Holding a maker instead of an object lets one table cover all five classes, with a new ease
	// built for each row.
	struct Case { const char *name; Make make; float t; float value; };
	const Make sineIn = [](eng::FiniteTimeAction *a) { return eng::RefPtr<eng::ActionEase>(eng::EaseSineIn::create(a)); };
	const Make sineOut = [](eng::FiniteTimeAction *a) { return eng::RefPtr<eng::ActionEase>(eng::EaseSineOut::create(a)); };
	const Make sineInOut = [](eng::FiniteTimeAction *a) { return eng::RefPtr<eng::ActionEase>(eng::EaseSineInOut::create(a)); };
	const Make backOut = [](eng::FiniteTimeAction *a) { return eng::RefPtr<eng::ActionEase>(eng::EaseBackOut::create(a)); };
	const Make elasticOut = [](eng::FiniteTimeAction *a) { return eng::RefPtr<eng::ActionEase>(eng::EaseElasticOut::create(a)); };
	// The values follow the usual formulas. Sine in at 0.5 is 1 - cos(45 degrees) = 0.292893, and
	// sine in-out at 0.25 is half of that. Elastic out at 0.1 is 1 + 0.5 x sin(30 degrees) = 1.25.
	// Values above 1 are intended: those curves pass the goal before they settle.
	const Case cases[] = {
		{"sine in", sineIn, 0, 0}, {"sine in", sineIn, 0.5f, 0.292893f}, {"sine in", sineIn, 1, 1},
		{"sine out", sineOut, 0.5f, 0.707107f}, {"sine out", sineOut, 1, 1},
		{"sine in-out", sineInOut, 0.25f, 0.146447f}, {"sine in-out", sineInOut, 0.5f, 0.5f},
		{"back out overshoots", backOut, 0.5f, 1.087697f}, {"back out", backOut, 0, 0}, {"back out", backOut, 1, 1},
		{"elastic out", elasticOut, 0, 0}, {"elastic out overshoots", elasticOut, 0.1f, 1.25f},
		{"elastic out", elasticOut, 0.5f, 1.015625f}, {"elastic out", elasticOut, 1, 1},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.name << " at " << c.t);
		// An ease has to wrap something, but ease() is called directly here and the delay is never
		// run.
		eng::RefPtr<eng::ActionEase> ease = c.make(eng::DelayTime::create(1));
		EXPECT_NEAR(ease->ease(c.t), c.value, 1e-5);
	}
}

TEST_F(Ease, EasedMoveFollowsTheCurveAndEndsOnTheGoal)
{
	node->runAction(eng::EaseBackOut::create(eng::MoveTo::create(1.0f, eng::Vec2(100, 0))));
	stepSeconds(0.5);
	// The curve gives 1.087697 at half time, times the 100 units of the move.
	EXPECT_NEAR(node->getPositionX(), 108.7697, 1e-3) << "past the goal half way";
	stepSeconds(0.5);
	// Compared exactly: the overshoot must leave no remainder at the end.
	EXPECT_EQ(node->getPosition(), eng::Vec2(100, 0));
}

TEST_F(Ease, ReversedSineEasesSwapInAndOut)
{
	eng::RefPtr<eng::FiniteTimeAction> reversed = eng::EaseSineIn::create(eng::MoveBy::create(1, eng::Vec2(1, 0)))->reverse();
	// Stops the test here on null, since reverse() can return it, as the last check shows.
	ASSERT_NE(reversed.get(), nullptr);
	EXPECT_NE(dynamic_cast<eng::EaseSineOut *>(reversed.get()), nullptr);
	EXPECT_EQ(eng::EaseBackOut::create(eng::DelayTime::create(1))->reverse().get(), nullptr);
}
