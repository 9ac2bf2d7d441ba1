#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Waits; used between the members of a sequence.
class DelayTime : public ActionInterval
{
public:
	static RefPtr<DelayTime> create(float duration);
	explicit DelayTime(float duration) : ActionInterval(duration) {}
	void seek(int64_t) override {}
	RefPtr<FiniteTimeAction> reverse() const override;
};

} // namespace eng
