/*
 * Lets time pass without touching the node; played backwards it is just another delay.
 */
#include "engine/actions/DelayTime.h"

namespace eng {

RefPtr<DelayTime> DelayTime::create(float duration)
{
	return make<DelayTime>(duration);
}

RefPtr<FiniteTimeAction> DelayTime::reverse() const
{
	return DelayTime::create(getDuration());
}

} // namespace eng
