#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// Runs its inner action on a curved time line: at progress t the inner
// action is sought to where ease(t) puts it, whatever kind it is (a move, a
// call, a frame animation, a sequence). Retains the inner action; lasts as
// long as it does.
class ActionEase : public FiniteTimeAction
{
public:
	void startWithTarget(Node *target) override;
	void stop() override;
	void seek(int64_t time) override;
	void cancel() override;

	virtual float ease(float t) const = 0;
	FiniteTimeAction *getInnerAction() const { return inner; }

protected:
	explicit ActionEase(FiniteTimeAction *inner);

	// The inner action at the eased progress; its duration is this one's.
	void seekInner(float eased) { inner->seek(timeAt(eased)); }

	RefPtr<FiniteTimeAction> inner;
};

} // namespace eng
