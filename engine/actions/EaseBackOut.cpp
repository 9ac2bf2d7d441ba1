/*
 * Reshapes progress along a cubic that passes 1 and comes back to it.
 */
#include "engine/actions/EaseBackOut.h"

#include <cmath>

namespace eng {

RefPtr<EaseBackOut> EaseBackOut::create(FiniteTimeAction *inner)
{
	return inner ? make<EaseBackOut>(inner) : nullptr;
}

float EaseBackOut::ease(float t) const
{
	const float overshoot = 1.70158f;
	t -= 1;
	// Progress 0.5 makes t -0.5 and gives about 1.088, already past the goal.
	return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

} // namespace eng
