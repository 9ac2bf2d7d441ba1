#pragma once

#include "engine/actions/FiniteTimeAction.h"

#include <functional>

namespace eng {

class Node;

// Calls a function once, at its first step, with the node that runs it.
// A member-function form retains its object until the action is released, so
// the call never reaches a freed object; stopping the action (the node's
// clean-up) cancels a call that has not happened yet.
class CallFunc : public FiniteTimeAction
{
public:
	using Function = std::function<void(Node *)>;

	static RefPtr<CallFunc> create(std::function<void()> function);
	// The function gets the node running the action.
	static RefPtr<CallFunc> createWithNode(Function function);
	template <class T>
	static RefPtr<CallFunc> create(T *object, void (T::*method)());
	template <class T>
	static RefPtr<CallFunc> create(T *object, void (T::*method)(Node *));
	// With a bound argument.
	template <class T, class A>
	static RefPtr<CallFunc> create(T *object, void (T::*method)(Node *, A), A argument);

	CallFunc(Function function, Ref *object);

	void startWithTarget(Node *target) override;
	void seek(int64_t time) override;
	RefPtr<FiniteTimeAction> reverse() const override;

private:
	Function function;
	RefPtr<Ref> object;
	bool called = false;
};

template <class T>
RefPtr<CallFunc> CallFunc::create(T *object, void (T::*method)())
{
	return make<CallFunc>([object, method](Node *) { (object->*method)(); }, object);
}

template <class T>
RefPtr<CallFunc> CallFunc::create(T *object, void (T::*method)(Node *))
{
	return make<CallFunc>([object, method](Node *node) { (object->*method)(node); }, object);
}

template <class T, class A>
RefPtr<CallFunc> CallFunc::create(T *object, void (T::*method)(Node *, A), A argument)
{
	return make<CallFunc>([object, method, argument](Node *node) { (object->*method)(node, argument); }, object);
}

} // namespace eng
