#pragma once

#include "engine/actions/CompositeAction.h"
#include "engine/actions/InlineSlots.h"

#include <initializer_list>

namespace eng {

// Runs its members one after the other; each starts when the one before
// ends, with the time that one left over.
class Sequence : public CompositeAction
{
public:
	static RefPtr<Sequence> create(std::initializer_list<FiniteTimeAction *> members);
	static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>> &members);
	explicit Sequence(const std::vector<RefPtr<FiniteTimeAction>> &members);

	void startWithTarget(Node *target) override;
	void seek(int64_t time) override;
	RefPtr<FiniteTimeAction> reverse() const override;

private:
	// Per member: where it starts and how long it lasts, in one array for the walk.
	struct Slot
	{
		FiniteTimeAction *action;
		int64_t start;
		int64_t duration;
	};
	InlineSlots<Slot, 4> slots;
	size_t current = 0;
	bool currentStarted = false;
};

} // namespace eng
