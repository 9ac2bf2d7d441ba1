#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// Restarts its inner action every time it ends, carrying the time left
// over; never done. Retains the inner action.
class RepeatForever : public Action
{
public:
	static RefPtr<RepeatForever> create(FiniteTimeAction *inner);
	explicit RepeatForever(FiniteTimeAction *inner);

	void startWithTarget(Node *target) override;
	void step(int64_t dt) override;
	void cancel() override;
	FiniteTimeAction *getInnerAction() const { return inner; }

private:
	RefPtr<FiniteTimeAction> inner;
	int64_t elapsed = 0;
};

} // namespace eng
