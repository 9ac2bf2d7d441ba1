/*
 * Eases progress along half a cosine wave.
 */
#include "engine/actions/EaseSineInOut.h"

#include <cmath>

namespace eng {

RefPtr<EaseSineInOut> EaseSineInOut::create(FiniteTimeAction *inner)
{
	return inner ? make<EaseSineInOut>(inner) : nullptr;
}

float EaseSineInOut::ease(float t) const
{
	return 0.5f * (1 - std::cos(t * static_cast<float>(M_PI)));
}

void EaseSineInOut::seek(int64_t time)
{
	// The class is final, so this ease() call needs no virtual dispatch.
	seekInner(ease(progressAt(time)));
}

RefPtr<FiniteTimeAction> EaseSineInOut::reverse() const
{
	RefPtr<FiniteTimeAction> r = inner->reverse();
	// The curve is symmetric, ease(1 - t) = 1 - ease(t), so the reverse keeps the same ease.
	return r ? RefPtr<FiniteTimeAction>(EaseSineInOut::create(r)) : nullptr;
}

} // namespace eng
