/*
 * Keeps both sides of a registration in step: each target records the lists that hold it, and its
 * destructor tells each of them to forget it.
 */
#include "engine/input/DispatchTarget.h"

#include <algorithm>

namespace eng {

DispatchTarget::~DispatchTarget()
{
	// forget() unlinks, so walk a copy.
	std::vector<DelegateListBase *> registered = lists;
	for(DelegateListBase *list : registered)
		list->forget(this);
	lists.clear();
}

void DelegateListBase::link(DispatchTarget *target)
{
	std::vector<DelegateListBase *> &lists = target->lists;
	// Recorded once per list, however often it is linked.
	if(std::find(lists.begin(), lists.end(), this) == lists.end())
		lists.push_back(this);
}

void DelegateListBase::unlink(DispatchTarget *target)
{
	std::vector<DelegateListBase *> &lists = target->lists;
	lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
}

} // namespace eng
