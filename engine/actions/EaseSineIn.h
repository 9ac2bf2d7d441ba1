/*
 * Wraps a finite action so that its progress follows a quarter cosine.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

// Starts slow: 1 - cos(t * pi / 2).
class EaseSineIn : public ActionEase
{
public:
	// Null when `inner` is null.
	static RefPtr<EaseSineIn> create(FiniteTimeAction *inner);
	explicit EaseSineIn(FiniteTimeAction *inner) : ActionEase(inner) {}
	float ease(float t) const override;
	// Null when the inner action cannot be reversed.
	RefPtr<FiniteTimeAction> reverse() const override;
};

} // namespace eng
