#pragma once

#include "engine/actions/ProgressFromTo.h"

namespace eng {

// Runs a progress timer's percentage to `to` from where it stands.
class ProgressTo : public ProgressFromTo
{
public:
	static RefPtr<ProgressTo> create(float duration, float to);
	ProgressTo(float duration, float to) : ProgressFromTo(duration, 0, to) {}

	void startWithTarget(Node *target) override;
	RefPtr<FiniteTimeAction> reverse() const override { return FiniteTimeAction::reverse(); }
};

} // namespace eng
