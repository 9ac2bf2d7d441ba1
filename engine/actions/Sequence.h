#pragma once

#include "engine/actions/CompositeAction.h"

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

protected:
	const Members &getMembers() const override { return members; }

private:
	// Starts the member after the last one started; false when none is left.
	bool startNext();

	// All a frame reads: the member playing (null between two members and
	// at the end) and the time it started at.
	FiniteTimeAction *playing = nullptr;
	int64_t playingStart = 0;
	size_t next = 0;
	Members members;
};

} // namespace eng
