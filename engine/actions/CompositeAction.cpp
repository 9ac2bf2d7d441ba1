#include "engine/actions/CompositeAction.h"

namespace eng {

CompositeAction::CompositeAction(const std::vector<RefPtr<FiniteTimeAction>> &list) : FiniteTimeAction(0)
{
	for(const RefPtr<FiniteTimeAction> &m : list)
		if(m)
			members.push_back(m);
}

void CompositeAction::cancel()
{
	FiniteTimeAction::cancel();
	for(const RefPtr<FiniteTimeAction> &m : members)
		m->cancel();
}

std::vector<RefPtr<FiniteTimeAction>> CompositeAction::reversedMembers(bool backwards) const
{
	std::vector<RefPtr<FiniteTimeAction>> reversed;
	for(const RefPtr<FiniteTimeAction> &m : members)
	{
		RefPtr<FiniteTimeAction> r = m->reverse();
		if(!r)
			return {};
		reversed.push_back(r);
	}
	if(backwards)
		std::vector<RefPtr<FiniteTimeAction>>(reversed.rbegin(), reversed.rend()).swap(reversed);
	return reversed;
}

} // namespace eng
