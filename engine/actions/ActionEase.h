#pragma once

#include "engine/actions/ActionInterval.h"

namespace eng {

// Runs its inner action on a curved time line: progress t becomes ease(t).
// Retains the inner action; lasts as long as it does.
class ActionEase : public ActionInterval
{
public:
	void startWithTarget(Node *target) override;
	void stop() override;
	void update(float progress) override;
	void cancel() override;

	virtual float ease(float t) const = 0;
	FiniteTimeAction *getInnerAction() const { return inner; }

protected:
	explicit ActionEase(FiniteTimeAction *inner);

	RefPtr<FiniteTimeAction> inner;
};

} // namespace eng
