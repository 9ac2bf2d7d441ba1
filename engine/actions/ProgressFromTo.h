#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

class ProgressTimer;

// Runs a progress timer's percentage from `from` to `to`. On a node that is
// not a progress timer it does nothing.
class ProgressFromTo : public FiniteTimeAction
{
public:
	static RefPtr<ProgressFromTo> create(float duration, float from, float to);
	ProgressFromTo(float duration, float from, float to);

	void startWithTarget(Node *target) override;
	void seek(int64_t time) override;
	RefPtr<FiniteTimeAction> reverse() const override;

protected:
	float from, to;
	ProgressTimer *timer = nullptr;
};

} // namespace eng
