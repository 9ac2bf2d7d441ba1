/*
 * Wraps a finite action so that its progress follows a quarter sine.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

// Ends slow: sin(t * pi / 2).
class EaseSineOut : public ActionEase
{
public:
	// Null when `inner` is null.
	static RefPtr<EaseSineOut> create(FiniteTimeAction *inner);
	explicit EaseSineOut(FiniteTimeAction *inner) : ActionEase(inner) {}
	float ease(float t) const override;
	// Null when the inner action cannot be reversed.
	RefPtr<FiniteTimeAction> reverse() const override;
};

} // namespace eng
