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
	{
		longest = std::max(longest, m->getDurationMicros());
		slots.push_back({m.get(), m->getDurationMicros(), false});
	}
	setDurationMicros(longest);
}

void Spawn::startWithTarget(Node *node)
{
	FiniteTimeAction::startWithTarget(node);
	for(Slot &slot : slots)
	{
		slot.finished = false;
		slot.action->startWithTarget(node);
	}
}

void Spawn::seek(int64_t time)
{
	for(Slot &slot : slots)
	{
		if(cancelled)
			return;
		if(slot.finished)
			continue;
		if(time < slot.duration)
		{
			slot.action->seekMember(time);
			continue;
		}
		slot.action->seekMember(slot.duration);
		if(cancelled)
			return;
		slot.action->stop();
		slot.finished = true;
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
