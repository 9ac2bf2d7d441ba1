#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/actions/InlineSlots.h"

#include <vector>

namespace eng {

// Base of the actions built from a list of other actions (sequence, spawn):
// passes cancellation on to the members and reverses them. Each kind keeps
// its members (retained) after the state its frame reads, so that state sits
// next to the fields every action has, in the same cache line.
class CompositeAction : public FiniteTimeAction
{
public:
	void cancel() override;

protected:
	using Members = InlineSlots<RefPtr<FiniteTimeAction>, 4>;

	CompositeAction() : FiniteTimeAction(0) {}

	// The list without its null members.
	static Members collect(const std::vector<RefPtr<FiniteTimeAction>> &list);
	virtual const Members &getMembers() const = 0;
	// Every member reversed, in the given order; empty when one has no reverse.
	std::vector<RefPtr<FiniteTimeAction>> reversedMembers(bool backwards) const;
};

} // namespace eng
