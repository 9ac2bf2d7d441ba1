#pragma once

#include "engine/actions/CompositeAction.h"
#include "engine/actions/InlineSlots.h"

#include <initializer_list>

namespace eng {

// Runs its members together; lasts as long as the longest.
class Spawn : public CompositeAction
{
public:
	static RefPtr<Spawn> create(std::initializer_list<FiniteTimeAction *> members);
	static RefPtr<Spawn> create(const std::vector<RefPtr<FiniteTimeAction>> &members);
	explicit Spawn(const std::vector<RefPtr<FiniteTimeAction>> &members);

	void startWithTarget(Node *target) override;
	void seek(int64_t time) override;
	RefPtr<FiniteTimeAction> reverse() const override;

private:
	// Per member, beside the member list so the walk stays in one array.
	struct Slot
	{
		FiniteTimeAction *action;
		int64_t duration;
		bool finished;
	};
	InlineSlots<Slot, 4> slots;
};

} // namespace eng
