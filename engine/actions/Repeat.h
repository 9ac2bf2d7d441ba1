#pragma once

#include "engine/actions/CompositeAction.h"

namespace eng {

// Runs its inner action `times` times back to back, restarting it each time
// with the time the last round left over.
class Repeat : public CompositeAction
{
public:
	static RefPtr<Repeat> create(FiniteTimeAction *inner, unsigned times);
	Repeat(FiniteTimeAction *inner, unsigned times);

	void startWithTarget(Node *target) override;
	void seek(int64_t time) override;
	RefPtr<FiniteTimeAction> reverse() const override;

private:
	// Ends the running round; starts the next one when there is one.
	void finishRound();

	FiniteTimeAction *inner;
	unsigned times;
	unsigned roundsDone = 0;
};

} // namespace eng
