#include "engine/scene/ActionManager.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

struct ActionManager::Entry
{
	Node *target = nullptr;
	std::vector<Action *> actions;
	bool paused = false;
	bool dead = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
	removeAll();
}

void ActionManager::addAction(Action *action, Node *target, bool paused)
{
	if(!action || !target)
		return;
	Entry *entry = nullptr;
	auto it = index.find(target);
	if(it != index.end())
		entry = it->second;
	else
	{
		entries.push_back(std::make_unique<Entry>());
		entry = entries.back().get();
		entry->target = target;
		entry->paused = paused;
		index.emplace(target, entry);
	}
	action->retain();
	entry->actions.push_back(action);
	action->startWithTarget(target);
}

void ActionManager::dropAction(Entry &entry, size_t i)
{
	// Holes are closed after the walk; the walker holds its own reference.
	Action *action = entry.actions[i];
	entry.actions[i] = nullptr;
	dirty = true;
	action->cancel();
	action->release();
	if(!walking)
		compact();
}

void ActionManager::removeAction(Action *action)
{
	if(!action)
		return;
	auto it = index.find(action->getTarget());
	if(it == index.end())
		return;
	std::vector<Action *> &list = it->second->actions;
	for(size_t i = 0; i < list.size(); ++i)
		if(list[i] == action)
		{
			dropAction(*it->second, i);
			return;
		}
}

void ActionManager::removeActionByTag(int tag, Node *target)
{
	auto it = index.find(target);
	if(it == index.end())
		return;
	std::vector<Action *> &list = it->second->actions;
	for(size_t i = 0; i < list.size(); ++i)
		if(list[i] && list[i]->getTag() == tag)
		{
			dropAction(*it->second, i);
			return;
		}
}

void ActionManager::removeAllActionsFromTarget(Node *target)
{
	auto it = index.find(target);
	if(it == index.end())
		return;
	Entry *entry = it->second;
	index.erase(it);
	entry->dead = true;
	dirty = true;
	// Releasing may free objects whose destructors reach back here.
	std::vector<Action *> old;
	old.swap(entry->actions);
	for(Action *action : old)
		if(action)
		{
			action->cancel();
			action->release();
		}
	if(!walking)
		compact();
}

void ActionManager::removeAll()
{
	while(!index.empty())
		removeAllActionsFromTarget(const_cast<Node *>(index.begin()->first));
}

Action *ActionManager::getActionByTag(int tag, const Node *target) const
{
	auto it = index.find(target);
	if(it == index.end())
		return nullptr;
	for(Action *action : it->second->actions)
		if(action && action->getTag() == tag && !action->isDone())
			return action;
	return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node *target) const
{
	auto it = index.find(target);
	if(it == index.end())
		return 0;
	size_t count = 0;
	for(Action *action : it->second->actions)
		count += action && !action->isDone() ? 1 : 0;
	return count;
}

void ActionManager::pauseTarget(Node *target)
{
	auto it = index.find(target);
	if(it != index.end())
		it->second->paused = true;
}

void ActionManager::resumeTarget(Node *target)
{
	auto it = index.find(target);
	if(it != index.end())
		it->second->paused = false;
}

void ActionManager::update(int64_t dt)
{
	++walking;
	// Entries and actions added during the walk start stepping next frame.
	size_t count = entries.size();
	for(size_t i = 0; i < count; ++i)
	{
		Entry *entry = entries[i].get();
		if(entry->dead || entry->paused)
			continue;
		// The node and the action stay valid even if a callback frees them.
		RefPtr<Node> keepNode(entry->target);
		size_t actionCount = entry->actions.size();
		for(size_t j = 0; j < actionCount && j < entry->actions.size(); ++j)
		{
			Action *action = entry->actions[j];
			if(!action)
				continue;
			RefPtr<Action> keepAction(action);
			action->step(dt);
			if(entry->dead)
				break;
			if(action->isDone() && j < entry->actions.size() && entry->actions[j] == action)
			{
				action->stop();
				dropAction(*entry, j);
			}
			if(entry->paused)
				break;
		}
	}
	--walking;
	if(!walking && dirty)
		compact();
}

void ActionManager::compact()
{
	dirty = false;
	for(auto &entry : entries)
		if(!entry->dead)
		{
			auto &list = entry->actions;
			list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
			if(list.empty())
			{
				index.erase(entry->target);
				entry->dead = true;
			}
		}
	entries.erase(std::remove_if(entries.begin(), entries.end(), [](const auto &e) { return e->dead; }), entries.end());
}

} // namespace eng
