#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

namespace eng {

class Node;

// Something that changes a node over time. Node::runAction hands it to the
// ActionManager, which starts it on the node, steps it once per frame with the
// frame's time in microseconds and drops it when it is done. The target is
// not retained: a node removes its actions when it is cleaned up or destroyed.
class Action : public Ref
{
public:
	static constexpr int kInvalidTag = -1;

	// (Re)starts the action on `target`; composites start their members.
	virtual void startWithTarget(Node *target);
	// Called once when the action ends normally.
	virtual void stop();
	// Advances by `dt` microseconds.
	virtual void step(int64_t dt) = 0;
	virtual bool isDone() const = 0;

	Node *getTarget() const { return target; }
	int getTag() const { return tag; }
	void setTag(int value) { tag = value; }

protected:
	Action() = default;

	Node *target = nullptr;

private:
	int tag = kInvalidTag;
};

} // namespace eng
