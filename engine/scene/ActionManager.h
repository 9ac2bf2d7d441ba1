#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

// Runs the actions of every node, once per frame, in order of the node's
// first action. Retains each action while it runs; does not retain nodes
// (they remove their actions when cleaned up or destroyed). Actions may be
// added or removed, and nodes freed, while the manager steps them.
class ActionManager
{
public:
	ActionManager();
	~ActionManager();
	ActionManager(const ActionManager &) = delete;
	ActionManager &operator=(const ActionManager &) = delete;

	// Retains the action and starts it on the target at once.
	void addAction(Action *action, Node *target, bool paused);
	void removeAction(Action *action);
	// Removes the first running action with the tag.
	void removeActionByTag(int tag, Node *target);
	void removeAllActionsFromTarget(Node *target);
	void removeAll();

	// Null once the action has finished or was removed.
	Action *getActionByTag(int tag, const Node *target) const;
	size_t getNumberOfRunningActionsInTarget(const Node *target) const;

	void pauseTarget(Node *target);
	void resumeTarget(Node *target);

	// One frame of `dt` microseconds.
	void update(int64_t dt);

private:
	struct Entry
	{
		Node *target = nullptr;
		std::vector<Action *> actions;
		bool paused = false;
		bool dead = false;
	};

	Entry *find(const Node *target);
	const Entry *find(const Node *target) const;
	void dropAction(Entry &entry, size_t index);
	// Lets go of a removed action; during the walk only once it is over, so
	// an action removed while it runs stays valid until it returns.
	void retire(Action *action);
	void compact();

	int walking = 0;
	bool dirty = false;
	// By value, in order of each node's first action, so the frame's walk
	// reads one array; walkers hold indices, never references, as the array
	// may grow under them.
	std::vector<Entry> entries;
	std::unordered_map<const Node *, size_t> index;
	std::vector<Action *> retired;
};

} // namespace eng
