#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

// Slow at both ends: (1 - cos(t * pi)) / 2.
class EaseSineInOut final : public ActionEase
{
public:
	static RefPtr<EaseSineInOut> create(FiniteTimeAction *inner);
	explicit EaseSineInOut(FiniteTimeAction *inner) : ActionEase(inner) {}
	float ease(float t) const override;
	// The curve inlined: one dispatch less per frame for the most common ease.
	void seek(int64_t time) override;
	RefPtr<FiniteTimeAction> reverse() const override;
};

} // namespace eng
