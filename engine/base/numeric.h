#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace eng {

// Conversions of numbers read from files and the network, where any value can
// arrive: a float outside an integer's range would be undefined behaviour in a
// plain cast, so these clamp first.

// `value` as Int, its fraction dropped towards zero as a cast does; values past
// either end of Int's range give that end, and NaN gives 0.
template <class Int>
Int clampedCast(double value)
{
	static_assert(std::is_integral_v<Int>, "clampedCast converts to an integer type");
	if(std::isnan(value))
		return 0;
	// The limits as doubles: the upper one rounds up past Int's maximum for
	// 64-bit types, so a value equal to it is already out of range.
	constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
	constexpr double high = static_cast<double>(std::numeric_limits<Int>::max());
	if(value <= low)
		return std::numeric_limits<Int>::min();
	if(value >= high)
		return std::numeric_limits<Int>::max();
	return static_cast<Int>(value);
}

// `value` within float's finite range: a double too large for a float would
// otherwise become an infinity, which no later conversion survives. NaN stays NaN.
inline float clampedFloat(double value)
{
	constexpr double largest = std::numeric_limits<float>::max();
	if(value > largest)
		return std::numeric_limits<float>::max();
	if(value < -largest)
		return -std::numeric_limits<float>::max();
	return static_cast<float>(value);
}

} // namespace eng
