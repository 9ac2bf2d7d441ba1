/*
 * Takes the starting percentage from the timer itself.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/scene/ProgressTimer.h"

namespace eng {

RefPtr<ProgressTo> ProgressTo::create(float duration, float to)
{
	return make<ProgressTo>(duration, to);
}

void ProgressTo::startWithTarget(Node *node)
{
	ProgressFromTo::startWithTarget(node);
	// The base call above sets `timer`, so it has to come first.
	if(timer)
		from = timer->getPercentage();
}

} // namespace eng
