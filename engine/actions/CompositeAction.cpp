/*
 * Passes a cancel on to a composite's members and prepares the filtered and reversed member lists.
 */
#include "engine/actions/CompositeAction.h"

namespace eng {

void CompositeAction::cancel()
{
	// The composite's own flag is set before the members are told.
	FiniteTimeAction::cancel();
	for(const RefPtr<FiniteTimeAction> &m : getMembers())
		m->cancel();
}

CompositeAction::Members CompositeAction::collect(const std::vector<RefPtr<FiniteTimeAction>> &list)
{
	Members members;
	for(const RefPtr<FiniteTimeAction> &m : list)
		if(m)
			members.push_back(m);
	return members;
}

std::vector<RefPtr<FiniteTimeAction>> CompositeAction::reversedMembers(bool backwards) const
{
	std::vector<RefPtr<FiniteTimeAction>> reversed;
	for(const RefPtr<FiniteTimeAction> &m : getMembers())
	{
		RefPtr<FiniteTimeAction> r = m->reverse();
		// One member without a reverse empties the whole result, so callers must tell this apart
		// from a composite that had no members.
		if(!r)
			return {};
		reversed.push_back(r);
	}
	if(backwards)
		std::vector<RefPtr<FiniteTimeAction>>(reversed.rbegin(), reversed.rend()).swap(reversed);
	return reversed;
}

} // namespace eng
