/*
 * Reshapes progress along a sine that dies away around 1.
 */
#include "engine/actions/EaseElasticOut.h"

#include <cmath>

namespace eng {

RefPtr<EaseElasticOut> EaseElasticOut::create(FiniteTimeAction *inner)
{
	return inner ? make<EaseElasticOut>(inner) : nullptr;
}

float EaseElasticOut::ease(float t) const
{
	const float period = 0.3f;
	// At t = 1 the formula still gives about 1.0005, so both ends are returned exactly.
	if(t <= 0 || t >= 1)
		return t <= 0 ? 0 : 1;
	float s = period / 4;
	return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * static_cast<float>(M_PI) / period) + 1;
}

} // namespace eng
