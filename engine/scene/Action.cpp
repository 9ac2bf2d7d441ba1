#include "engine/scene/Action.h"

namespace eng {

void Action::startWithTarget(Node *node)
{
	target = node;
}

void Action::stop()
{
	target = nullptr;
}

} // namespace eng
