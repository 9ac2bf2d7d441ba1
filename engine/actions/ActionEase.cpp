/*
 * Drives an inner action through an eased progress and passes start, stop and cancel on to it.
 */
#include "engine/actions/ActionEase.h"

namespace eng {

ActionEase::ActionEase(FiniteTimeAction *innerAction) : FiniteTimeAction(0), inner(innerAction)
{
	// Set here because the base is constructed before `inner`.
	setDurationMicros(inner->getDurationMicros());
}

void ActionEase::startWithTarget(Node *node)
{
	FiniteTimeAction::startWithTarget(node);
	inner->startWithTarget(node);
}

void ActionEase::stop()
{
	inner->stop();
	FiniteTimeAction::stop();
}

void ActionEase::seek(int64_t time)
{
	seekInner(ease(progressAt(time)));
}

void ActionEase::cancel()
{
	FiniteTimeAction::cancel();
	inner->cancel();
}

} // namespace eng
