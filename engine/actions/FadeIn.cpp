/*
 * Fades opacity from 0 to 255 and reverses into FadeOut.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"

namespace eng {

RefPtr<FadeIn> FadeIn::create(float duration)
{
	return make<FadeIn>(duration);
}

// This base constructor sets fixedStart, so the node's opacity is not read.
FadeIn::FadeIn(float duration) : FadeTo(duration, 0, 255)
{
}

RefPtr<FiniteTimeAction> FadeIn::reverse() const
{
	return FadeOut::create(getDuration());
}

} // namespace eng
