/*
 * Tests that the game's own generator repeats the C library's rand() number for number while
 * keeping its state apart from it. Two helpers draw a run from either side for the same seed, and
 * the tests compare the runs.
 */
#include "engine/platform/RandomSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using eng::RandomSource;

std::vector<int> libraryRun(unsigned seed, int count)
{
	std::srand(seed);
	std::vector<int> values;
	for(int i = 0; i < count; ++i)
		values.push_back(std::rand());
	return values;
}

std::vector<int> sourceRun(unsigned seed, int count)
{
	RandomSource &random = RandomSource::getInstance();
	random.seed(seed);
	std::vector<int> values;
	for(int i = 0; i < count; ++i)
		values.push_back(random.next());
	return values;
}

TEST(RandomSource, GivesTheCLibrarySequenceForEverySeed)
{
	for(unsigned seed : {0u, 1u, 42u, 0x7fffffffu, 0xffffffffu})
	{
		SCOPED_TRACE(seed);
		EXPECT_EQ(sourceRun(seed, 400), libraryRun(seed, 400));
	}
	RandomSource::getInstance().reset();
	// The C standard has rand() behave as if seeded with 1 when srand was never called, so a reset
	// must match seed 1.
	EXPECT_EQ(RandomSource::getInstance().next(), libraryRun(1, 1)[0]) << "starts like an unseeded rand()";
}

TEST(RandomSource, StaysWithinThirtyOneBitsAndLeavesRandAlone)
{
	std::srand(9);
	int first = std::rand();
	std::srand(9);
	// Drawn between srand(9) and rand(), so any use of the library's state here would change the
	// number that follows.
	std::vector<int> values = sourceRun(5, 2000);
	EXPECT_EQ(std::rand(), first) << "its state is its own";
	for(int value : values)
	{
		EXPECT_GE(value, 0);
		EXPECT_LE(value, RandomSource::kMax);
	}
	// The unit draw is the same sequence scaled below 1.
	RandomSource &random = RandomSource::getInstance();
	random.seed(5);
	for(int value : values)
	{
		const double draw = random.nextUnit();
		// Dividing by 2147483648, a power of two, is exact in a double, so plain equality holds.
		EXPECT_EQ(draw, value / 2147483648.0);
		EXPECT_LT(draw, 1.0);
	}
	random.reset();
}

} // namespace
