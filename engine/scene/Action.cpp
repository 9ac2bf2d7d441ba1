/*
 * Sets and clears an action's target; starting also lifts a cancellation, but leaves `done` as it
 * was.
 */
#include "engine/scene/Action.h"

namespace eng {

void Action::startWithTarget(Node *node)
{
	target = node;
	cancelled = false;
}

void Action::stop()
{
	target = nullptr;
}

} // namespace eng
