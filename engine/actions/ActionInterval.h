#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// A leaf action with a duration in seconds that changes its node along its
// progress: its seek() takes progressAt(time), 0 to 1 (past either end under
// an ease that overshoots), and sets the node's state there.
class ActionInterval : public FiniteTimeAction
{
protected:
	explicit ActionInterval(float seconds) : FiniteTimeAction(seconds) {}
};

} // namespace eng
