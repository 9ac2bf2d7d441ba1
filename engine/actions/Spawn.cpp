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

Spawn::Spawn(const std::vector<RefPtr<FiniteTimeAction>> &list) : CompositeAction(list)
{
	int64_t longest = 0;
	for(const RefPtr<FiniteTimeAction> &m : members)
		longest = std::max(longest, m->getDurationMicros());
	finished.assign(members.size(), 0);
	setDurationMicros(longest);
}

void Spawn::startWithTarget(Node *node)
{
	FiniteTimeAction::startWithTarget(node);
	std::fill(finished.begin(), finished.end(), 0);
	for(const RefPtr<FiniteTimeAction> &m : members)
		m->startWithTarget(node);
}

void Spawn::seek(int64_t time)
{
	for(size_t i = 0; i < members.size() && !cancelled; ++i)
	{
		if(finished[i])
			continue;
		FiniteTimeAction *member = members[i];
		int64_t d = member->getDurationMicros();
		if(time < d)
		{
			member->seek(time);
			continue;
		}
		member->seek(d);
		if(cancelled)
			return;
		member->stop();
		finished[i] = 1;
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
