#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

// Overshoots the end a little and settles back (overshoot 1.70158).
class EaseBackOut : public ActionEase
{
public:
	static RefPtr<EaseBackOut> create(FiniteTimeAction *inner);
	explicit EaseBackOut(FiniteTimeAction *inner) : ActionEase(inner) {}
	float ease(float t) const override;
};

} // namespace eng
