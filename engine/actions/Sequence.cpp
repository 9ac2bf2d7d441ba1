#include "engine/actions/Sequence.h"

#include <algorithm>

namespace eng {

RefPtr<Sequence> Sequence::create(std::initializer_list<FiniteTimeAction *> members)
{
	return create(std::vector<RefPtr<FiniteTimeAction>>(members.begin(), members.end()));
}

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>> &members)
{
	return make<Sequence>(members);
}

Sequence::Sequence(const std::vector<RefPtr<FiniteTimeAction>> &list) : CompositeAction(list)
{
	int64_t total = 0;
	for(const RefPtr<FiniteTimeAction> &m : members)
	{
		int64_t d = m->getDurationMicros();
		slots.push_back({m.get(), total, d});
		total = d > INT64_MAX - total ? INT64_MAX : total + d;
	}
	setDurationMicros(total);
}

void Sequence::startWithTarget(Node *node)
{
	FiniteTimeAction::startWithTarget(node);
	current = 0;
	currentStarted = false;
}

void Sequence::seek(int64_t time)
{
	while(current < slots.size() && !cancelled)
	{
		const Slot &slot = slots[current];
		FiniteTimeAction *member = slot.action;
		if(!currentStarted)
		{
			member->startWithTarget(target);
			currentStarted = true;
		}
		// Eases can seek backwards a little; a member never goes before its start.
		int64_t local = std::max<int64_t>(0, time - slot.start);
		if(local < slot.duration)
		{
			member->seekMember(local);
			return;
		}
		// The member ends here; what is left of `time` goes to the next one.
		member->seekMember(slot.duration);
		if(cancelled)
			return;
		member->stop();
		++current;
		currentStarted = false;
	}
}

RefPtr<FiniteTimeAction> Sequence::reverse() const
{
	std::vector<RefPtr<FiniteTimeAction>> reversed = reversedMembers(true);
	if(reversed.empty() && !members.empty())
		return nullptr;
	return Sequence::create(reversed);
}

} // namespace eng
