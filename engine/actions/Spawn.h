#pragma once

#include "engine/actions/CompositeAction.h"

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

protected:
	const Members &getMembers() const override { return members; }

private:
	static constexpr int64_t kNothingReached = INT64_MIN;

	// The latest time sought so far: a member whose end lies at or before it
	// has ended (eases may seek back a little, members never restart).
	int64_t reached = kNothingReached;
	Members members;
};

} // namespace eng
