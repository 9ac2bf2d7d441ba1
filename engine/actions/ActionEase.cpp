#include "engine/actions/ActionEase.h"

namespace eng {

ActionEase::ActionEase(FiniteTimeAction *innerAction) : ActionInterval(0), inner(innerAction)
{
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

void ActionEase::update(float progress)
{
	inner->update(ease(progress));
}

void ActionEase::cancel()
{
	FiniteTimeAction::cancel();
	inner->cancel();
}

} // namespace eng
