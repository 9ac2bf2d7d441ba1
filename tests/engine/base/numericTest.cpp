/*
 * Checks conversions from double that clamp instead of overflowing, first to integers of several
 * widths and then to float. The interesting inputs sit on or next to the limits, where a plain
 * cast would be undefined or rounding could hide an error.
 */
#include "engine/base/numeric.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct IntCase
{
	double value;
	int32_t expected;
	const char *why;
};

TEST(ClampedCast, FloatsOutsideTheRangeGiveItsEnds)
{
	const double inf = std::numeric_limits<double>::infinity();
	// Fractions are cut off and not rounded, so 12.9 gives 12 and -12.9 gives -12. NaN has no
	// nearest end and gives 0.
	const IntCase cases[] = {
		{12.9, 12, "the fraction is dropped"},
		{-12.9, -12, "towards zero"},
		{2147483646.5, 2147483646, "just inside the top"},
		{2147483647.0, INT32_MAX, "the top itself"},
		{2147483648.0, INT32_MAX, "one past the top"},
		{1e300, INT32_MAX, "far past the top"},
		{inf, INT32_MAX, "an infinity"},
		{-2147483648.0, INT32_MIN, "the bottom itself"},
		{-2147483649.5, INT32_MIN, "past the bottom"},
		{-inf, INT32_MIN, "a negative infinity"},
		{std::numeric_limits<double>::quiet_NaN(), 0, "not a number"},
	};
	for(const IntCase &c : cases)
	{
		SCOPED_TRACE(c.why);
		EXPECT_EQ(eng::clampedCast<int32_t>(c.value), c.expected);
	}
}

TEST(ClampedCast, OtherWidthsClampToTheirOwnRange)
{
	EXPECT_EQ(eng::clampedCast<uint32_t>(-5.0), 0u);
	// This is 2^32, one past the largest 32-bit unsigned value.
	EXPECT_EQ(eng::clampedCast<uint32_t>(4294967296.0), UINT32_MAX);
	EXPECT_EQ(eng::clampedCast<uint8_t>(300.0), 255);
	EXPECT_EQ(eng::clampedCast<int16_t>(-40000.0), INT16_MIN);
	// 2^63 is the first double past int64's top: it rounds the limit itself.
	EXPECT_EQ(eng::clampedCast<int64_t>(9223372036854775808.0), INT64_MAX);
	// Doubles just below 2^63 are 1024 apart, so this is the largest one that fits and it must
	// come through unclamped.
	EXPECT_EQ(eng::clampedCast<int64_t>(9223372036854774784.0), 9223372036854774784LL);
	EXPECT_EQ(eng::clampedCast<uint64_t>(1e30), UINT64_MAX);
}

TEST(ClampedFloat, DoublesPastFloatsRangeStayFinite)
{
	const float largest = std::numeric_limits<float>::max();
	EXPECT_EQ(eng::clampedFloat(1e300), largest);
	EXPECT_EQ(eng::clampedFloat(-1e300), -largest);
	EXPECT_EQ(eng::clampedFloat(0.25), 0.25f);
	// Even an infinity becomes the largest finite float.
	EXPECT_EQ(eng::clampedFloat(std::numeric_limits<double>::infinity()), largest);
}

} // namespace
