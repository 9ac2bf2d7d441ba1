/*
 * Checks which part of a bar image is visible for a percentage, given the point it grows from and
 * the axes along which it changes.
 */
#include "engine/scene/ProgressTimer.h"

#include "tests/engine/scene/DirectorFixture.h"
#include "tests/engine/scene/ResourceDir.h"

#include <gtest/gtest.h>

namespace {

class ProgressTimerTest : public DirectorFixture
{
protected:
	ResourceDir resources;
};

} // namespace

TEST_F(ProgressTimerTest, BarGrowsFromItsMidpointAlongItsChangeRate)
{
	resources.writePng("loading_bar.png", 400, 20);
	eng::RefPtr<eng::ProgressTimer> bar = eng::ProgressTimer::create(eng::Sprite::create("loading_bar.png"));
	bar->setType(eng::ProgressTimer::Type::bar);
	struct Case { eng::Vec2 midpoint, rate; float percent; eng::Rect visible; const char *why; };
	// For the 400 x 20 image, 25 % at rate (1, 0) is 100 wide and keeps its full height. Midpoint
	// x 1 puts that piece at 400 - 100 = 300. At 50 % both ways, 200 x 10 is left, centred at
	// (100, 5).
	const Case cases[] = {
		{{0, 1}, {1, 0}, 25, {0, 0, 100, 20}, "from the left edge, horizontally"},
		{{1, 0}, {1, 0}, 25, {300, 0, 100, 20}, "from the right edge"},
		{{0.5f, 0.5f}, {1, 1}, 50, {100, 5, 200, 10}, "from the centre, both ways"},
		{{0, 1}, {1, 0}, 140, {0, 0, 400, 20}, "clamped at 100"},
		{{0, 1}, {1, 0}, -3, {0, 0, 0, 20}, "clamped at 0"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		bar->setMidpoint(c.midpoint);
		bar->setBarChangeRate(c.rate);
		bar->setPercentage(c.percent);
		EXPECT_EQ(bar->getVisibleRect(), c.visible);
	}
	EXPECT_EQ(bar->getContentSize(), eng::Size(400, 20));
}
