/*
 * Eases progress along a quarter cosine and reverses into the matching sine ease.
 */
#include "engine/actions/EaseSineIn.h"

#include "engine/actions/EaseSineOut.h"

#include <cmath>

namespace eng {

RefPtr<EaseSineIn> EaseSineIn::create(FiniteTimeAction *inner)
{
	return inner ? make<EaseSineIn>(inner) : nullptr;
}

float EaseSineIn::ease(float t) const
{
	return 1 - std::cos(t * static_cast<float>(M_PI) / 2);
}

RefPtr<FiniteTimeAction> EaseSineIn::reverse() const
{
	RefPtr<FiniteTimeAction> r = inner->reverse();
	// A slow start played backwards is a slow end, hence the other class; null when the inner
	// action has no reverse.
	return r ? RefPtr<FiniteTimeAction>(EaseSineOut::create(r)) : nullptr;
}

} // namespace eng
