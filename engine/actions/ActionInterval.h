#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// A leaf action driven by progress alone: it only overrides update(). Its
// seek cannot be overridden, so composites may call update() directly and
// skip one dispatch per member per frame.
class ActionInterval : public FiniteTimeAction
{
public:
	void seek(int64_t time) final { update(progressAt(time)); }

protected:
	explicit ActionInterval(float seconds) : FiniteTimeAction(seconds) { progressDriven = true; }
};

} // namespace eng
