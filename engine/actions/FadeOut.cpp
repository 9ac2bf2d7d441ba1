/*
 * Fades opacity from 255 to 0 and reverses into FadeIn.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"

namespace eng {

RefPtr<FadeOut> FadeOut::create(float duration)
{
	return make<FadeOut>(duration);
}

// This base constructor sets fixedStart, so the node's opacity is not read.
FadeOut::FadeOut(float duration) : FadeTo(duration, 255, 0)
{
}

RefPtr<FiniteTimeAction> FadeOut::reverse() const
{
	return FadeIn::create(getDuration());
}

} // namespace eng
