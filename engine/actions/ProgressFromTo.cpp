/*
 * Moves a progress timer's percentage linearly between two given values.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"

namespace eng {

RefPtr<ProgressFromTo> ProgressFromTo::create(float duration, float from, float to)
{
	return make<ProgressFromTo>(duration, from, to);
}

ProgressFromTo::ProgressFromTo(float duration, float from, float to) : FiniteTimeAction(duration), from(from), to(to)
{
}

void ProgressFromTo::startWithTarget(Node *node)
{
	FiniteTimeAction::startWithTarget(node);
	// Cast once per start and kept for every seek. On another kind of node it is null, and the
	// action still takes its full time.
	timer = dynamic_cast<ProgressTimer *>(node);
	if(!timer)
		log("ProgressFromTo: the node is not a progress timer");
}

void ProgressFromTo::seek(int64_t time)
{
	float progress = progressAt(time);
	// The end is set directly, since from + (to - from) can be off by rounding.
	if(timer)
		timer->setPercentage(progress == 1 ? to : from + (to - from) * progress);
}

RefPtr<FiniteTimeAction> ProgressFromTo::reverse() const
{
	// Both ends are known from construction, so this works before the action has started.
	return ProgressFromTo::create(getDuration(), to, from);
}

} // namespace eng
