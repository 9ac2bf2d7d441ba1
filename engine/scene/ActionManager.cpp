#include "engine/scene/ActionManager.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
	removeAll();
}

void ActionManager::addAction(Action *action, Node *target, bool paused)
{
	if(!action || !target)
		return;
	Entry *entry = find(target);
	if(!entry)
	{
		entries.push_back(Entry());
		entry = &entries.back();
		entry->target = target;
		entry->paused = paused;
		index.emplace(target, entries.size() - 1);
	}
	action->retain();
	entry->actions.push_back(action);
	action->startWithTarget(target);
}

ActionManager::Entry *ActionManager::find(const Node *target)
{
	auto it = index.find(target);
	return it != index.end() ? &entries[it->second] : nullptr;
}

const ActionManager::Entry *ActionManager::find(const Node *target) const
{
	auto it = index.find(target);
	return it != index.end() ? &entries[it->second] : nullptr;
}

void ActionManager::dropAction(Entry &entry, size_t i)
{
	// Holes are closed after the walk; the walker holds its own reference.
	Action *action = entry.actions[i];
	entry.actions[i] = nullptr;
	dirty = true;
	action->cancel();
	retire(action);
}

void ActionManager::retire(Action *action)
{
	if(walking)
		retired.push_back(action);
	else
		action->release();
}

void ActionManager::removeAction(Action *action)
{
	if(!action)
		return;
	Entry *entry = find(action->getTarget());
	if(!entry)
		return;
	for(size_t i = 0; i < entry->actions.size(); ++i)
		if(entry->actions[i] == action)
		{
			dropAction(*entry, i);
			return;
		}
}

void ActionManager::removeActionByTag(int tag, Node *target)
{
	Entry *entry = find(target);
	if(!entry)
		return;
	for(size_t i = 0; i < entry->actions.size(); ++i)
		if(entry->actions[i] && entry->actions[i]->getTag() == tag)
		{
			dropAction(*entry, i);
			return;
		}
}

void ActionManager::removeAllActionsFromTarget(Node *target)
{
	auto it = index.find(target);
	if(it == index.end())
		return;
	Entry &entry = entries[it->second];
	index.erase(it);
	entry.dead = true;
	dirty = true;
	// Releasing may free objects whose destructors reach back here (and grow
	// the array), so nothing refers to the entry from now on.
	std::vector<Action *> old;
	old.swap(entry.actions);
	for(Action *action : old)
		if(action)
		{
			action->cancel();
			retire(action);
		}
	// The dead entry goes at the end of the next frame: compacting on every
	// removal would make tearing down a big scene quadratic.
}

void ActionManager::removeAll()
{
	while(!index.empty())
		removeAllActionsFromTarget(const_cast<Node *>(index.begin()->first));
	if(!walking)
		compact();
}

Action *ActionManager::getActionByTag(int tag, const Node *target) const
{
	const Entry *entry = find(target);
	if(!entry)
		return nullptr;
	for(Action *action : entry->actions)
		if(action && action->getTag() == tag && !action->isDone())
			return action;
	return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node *target) const
{
	const Entry *entry = find(target);
	if(!entry)
		return 0;
	size_t count = 0;
	for(Action *action : entry->actions)
		count += action && !action->isDone() ? 1 : 0;
	return count;
}

void ActionManager::pauseTarget(Node *target)
{
	if(Entry *entry = find(target))
		entry->paused = true;
}

void ActionManager::resumeTarget(Node *target)
{
	if(Entry *entry = find(target))
		entry->paused = false;
}

void ActionManager::update(int64_t dt)
{
	++walking;
	// Entries and actions added during the walk start stepping next frame.
	size_t count = entries.size();
	for(size_t i = 0; i < count; ++i)
	{
		// The walk chases pointers from entry to action to node; fetch the
		// next ones early.
		if(i + 2 < count && !entries[i + 2].actions.empty())
		{
			__builtin_prefetch(entries[i + 2].target);
			__builtin_prefetch(entries[i + 2].actions.front());
		}
		if(entries[i].dead || entries[i].paused)
			continue;
		// The node stays valid even if a callback frees it; removed actions
		// are retired, not released, until the walk is over.
		RefPtr<Node> keepNode(entries[i].target);
		size_t actionCount = entries[i].actions.size();
		for(size_t j = 0; j < actionCount; ++j)
		{
			if(j >= entries[i].actions.size())
				break;
			Action *action = entries[i].actions[j];
			if(!action)
				continue;
			action->step(dt);
			// The step may have grown the array: look the entry up again.
			Entry &entry = entries[i];
			if(entry.dead)
				break;
			if(action->isDone() && j < entry.actions.size() && entry.actions[j] == action)
			{
				action->stop();
				dropAction(entries[i], j);
			}
			if(entries[i].paused)
				break;
		}
	}
	--walking;
	if(walking)
		return;
	// Releasing may free nodes whose destructors remove more actions.
	while(!retired.empty())
	{
		std::vector<Action *> done;
		done.swap(retired);
		for(Action *action : done)
			action->release();
	}
	if(dirty)
		compact();
}

void ActionManager::compact()
{
	dirty = false;
	// Dead entries have left the index already; moved ones take their new place.
	size_t kept = 0;
	for(size_t i = 0; i < entries.size(); ++i)
	{
		Entry &entry = entries[i];
		if(entry.dead)
			continue;
		entry.actions.erase(std::remove(entry.actions.begin(), entry.actions.end(), nullptr), entry.actions.end());
		if(entry.actions.empty())
		{
			index.erase(entry.target);
			continue;
		}
		if(kept != i)
		{
			index[entry.target] = kept;
			entries[kept] = std::move(entry);
		}
		++kept;
	}
	entries.resize(kept);
}

} // namespace eng
