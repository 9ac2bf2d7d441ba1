#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

// Springs past the end and rings down: 2^(-10t) sin((t - p/4) 2pi / p) + 1 with period 0.3.
class EaseElasticOut : public ActionEase
{
public:
	static RefPtr<EaseElasticOut> create(FiniteTimeAction *inner);
	explicit EaseElasticOut(FiniteTimeAction *inner) : ActionEase(inner) {}
	float ease(float t) const override;
};

} // namespace eng
