#pragma once

#include "engine/actions/FiniteTimeAction.h"

#include <vector>

namespace eng {

// Base of the actions built from other actions (sequence, spawn, repeat):
// retains its members, passes cancellation on, and maps eased progress back
// to time so that members keep exact microseconds.
class CompositeAction : public FiniteTimeAction
{
public:
	void update(float progress) override { seek(timeAt(progress)); }
	void cancel() override;

protected:
	// Null members are left out.
	explicit CompositeAction(const std::vector<RefPtr<FiniteTimeAction>> &members);

	// Every member reversed, in the given order; empty when one has no reverse.
	std::vector<RefPtr<FiniteTimeAction>> reversedMembers(bool backwards) const;

	std::vector<RefPtr<FiniteTimeAction>> members;
};

} // namespace eng
