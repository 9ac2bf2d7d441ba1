#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <utility>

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
	// Advances by `dt` microseconds; sets `done` when finished.
	virtual void step(int64_t dt) = 0;
	virtual bool isDone() const { return done; }

	// Stops the action from doing anything more (its node was cleaned up or
	// it was stopped); composites pass it on to their members.
	virtual void cancel() { cancelled = true; }
	bool isCancelled() const { return cancelled; }

	Node *getTarget() const { return target; }
	int getTag() const { return tag; }
	void setTag(int value) { tag = value; }

	// Construct and autorelease; the handle keeps the action meanwhile.
	template <class T, class... Args>
	static RefPtr<T> make(Args &&...args)
	{
		T *action = new T(std::forward<Args>(args)...);
		action->autorelease();
		return RefPtr<T>(action);
	}

protected:
	Action() = default;

private:
	// First, in the word after the reference count: what a frame reads of an
	// action then fits in fewer cache lines.
	int tag = kInvalidTag;

protected:
	Node *target = nullptr;
	bool cancelled = false;
	// Set by the action when it has nothing more to do.
	bool done = false;
};

} // namespace eng
