/*
 * Eases progress along a quarter sine and reverses into the matching cosine ease.
 */
#include "engine/actions/EaseSineOut.h"

#include "engine/actions/EaseSineIn.h"

#include <cmath>

namespace eng {

RefPtr<EaseSineOut> EaseSineOut::create(FiniteTimeAction *inner)
{
	return inner ? make<EaseSineOut>(inner) : nullptr;
}

float EaseSineOut::ease(float t) const
{
	return std::sin(t * static_cast<float>(M_PI) / 2);
}

RefPtr<FiniteTimeAction> EaseSineOut::reverse() const
{
	RefPtr<FiniteTimeAction> r = inner->reverse();
	// A slow end played backwards is a slow start, hence the other class; null when the inner
	// action has no reverse.
	return r ? RefPtr<FiniteTimeAction>(EaseSineIn::create(r)) : nullptr;
}

} // namespace eng
