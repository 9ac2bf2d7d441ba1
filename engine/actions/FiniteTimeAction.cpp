/*
 * Keeps the clock of finite actions: step() advances the elapsed time, capped at the duration, and
 * hands it to the subclass's seek().
 */
#include "engine/actions/FiniteTimeAction.h"

#include "engine/base/Log.h"
#include "engine/scene/Scheduler.h"

namespace eng {

FiniteTimeAction::FiniteTimeAction(float seconds)
{
	setDurationMicros(Scheduler::toMicros(seconds));
}

void FiniteTimeAction::setDurationMicros(int64_t micros)
{
	duration = micros;
	// The 0 only avoids a division by zero; progressAt() returns 1 for such durations without
	// reading it.
	inverseDuration = micros > 0 ? 1.0 / static_cast<double>(micros) : 0;
}

void FiniteTimeAction::startWithTarget(Node *node)
{
	Action::startWithTarget(node);
	elapsed = 0;
	done = false;
}

void FiniteTimeAction::step(int64_t dt)
{
	if(done || cancelled)
		return;
	// Saturates: durations near the limit of the clock simply never end.
	elapsed = dt >= duration - elapsed ? duration : elapsed + dt;
	// With duration 1000, elapsed 990 and dt 16, elapsed stops at 1000, so the last seek lands
	// exactly on the end.
	done = elapsed >= duration;
	seek(elapsed);
}

RefPtr<FiniteTimeAction> FiniteTimeAction::reverse() const
{
	log("FiniteTimeAction::reverse: this action has no reverse");
	return nullptr;
}

} // namespace eng
