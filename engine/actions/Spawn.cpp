/*
 * Plays all members against one shared clock. Starting rewinds that clock and starts every member;
 * each seek then moves the unfinished ones and stops those whose length has been reached.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace eng {

RefPtr<Spawn> Spawn::create(std::initializer_list<FiniteTimeAction *> members)
{
	return create(std::vector<RefPtr<FiniteTimeAction>>(members.begin(), members.end()));
}

RefPtr<Spawn> Spawn::create(const std::vector<RefPtr<FiniteTimeAction>> &members)
{
	return make<Spawn>(members);
}

Spawn::Spawn(const std::vector<RefPtr<FiniteTimeAction>> &list) : members(collect(list))
{
	int64_t longest = 0;
	for(const RefPtr<FiniteTimeAction> &m : members)
		longest = std::max(longest, m->getDurationMicros());
	setDurationMicros(longest);
}

void Spawn::startWithTarget(Node *node)
{
	FiniteTimeAction::startWithTarget(node);
	// Lies below every length, so even a zero-length member gets its seek and stop.
	reached = kNothingReached;
	for(const RefPtr<FiniteTimeAction> &m : members)
		m->startWithTarget(node);
}

void Spawn::seek(int64_t time)
{
	// With lengths 2 and 5, seeking to 3 finishes the first; seeking back to 1 then skips it, as
	// before is 3.
	int64_t before = reached;
	reached = std::max(reached, time);
	for(const RefPtr<FiniteTimeAction> &m : members)
	{
		if(cancelled)
			return;
		FiniteTimeAction *member = m;
		int64_t length = member->getDurationMicros();
		// Ended at an earlier seek.
		if(before >= length)
			continue;
		if(time < length)
		{
			member->seek(time);
			continue;
		}
		// Sought to its own length, not the later time, so it never overshoots.
		member->seek(length);
		if(cancelled)
			return;
		member->stop();
	}
}

RefPtr<FiniteTimeAction> Spawn::reverse() const
{
	std::vector<RefPtr<FiniteTimeAction>> reversed = reversedMembers(false);
	if(reversed.empty() && !members.empty())
		return nullptr;
	return Spawn::create(reversed);
}

} // namespace eng
