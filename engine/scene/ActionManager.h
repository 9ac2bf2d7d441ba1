#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
	struct Entry;

	void dropAction(Entry &entry, size_t index);
	void compact();

	int walking = 0;
	bool dirty = false;
	std::vector<std::unique_ptr<Entry>> entries;
	std::unordered_map<const Node *, Entry *> index;
};

} // namespace eng
