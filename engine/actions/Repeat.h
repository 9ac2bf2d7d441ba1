#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// Runs its inner action `times` times back to back, restarting it each time
// with the time the last round left over. Retains the inner action.
class Repeat : public FiniteTimeAction
{
public:
	static RefPtr<Repeat> create(FiniteTimeAction *inner, unsigned times);
	Repeat(FiniteTimeAction *inner, unsigned times);

	void startWithTarget(Node *target) override;
	void seek(int64_t time) override;
	void cancel() override;
	RefPtr<FiniteTimeAction> reverse() const override;
	FiniteTimeAction *getInnerAction() const { return inner; }

private:
	// Ends the running round; starts the next one when there is one.
	void finishRound();

	RefPtr<FiniteTimeAction> inner;
	unsigned times;
	unsigned roundsDone = 0;
};

} // namespace eng
