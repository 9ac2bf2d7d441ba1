#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// Waits; used between the members of a sequence.
class DelayTime : public FiniteTimeAction
{
public:
	static RefPtr<DelayTime> create(float duration);
	explicit DelayTime(float duration) : FiniteTimeAction(duration) {}
	void seek(int64_t) override {}
	RefPtr<FiniteTimeAction> reverse() const override;
};

} // namespace eng
