#pragma once

#include <vector>

namespace eng {

class DelegateListBase;

// Base of everything a dispatcher calls (touch and keypad delegates). It
// remembers the lists it is registered in and leaves them when destroyed, so
// a dispatcher never holds a dangling pointer. Reference-counted owners
// override the pin hooks (retain, release) so that a delegate freeing its own
// node inside a handler stays valid until the dispatcher is done with it.
class DispatchTarget
{
public:
	DispatchTarget() = default;
	DispatchTarget(const DispatchTarget &) = delete;
	DispatchTarget &operator=(const DispatchTarget &) = delete;
	virtual ~DispatchTarget();

	// Called around every dispatch to this target; balanced one to one.
	virtual void pinForDispatch() {}
	virtual void unpinAfterDispatch() {}

private:
	friend class DelegateListBase;
	std::vector<DelegateListBase *> lists;
};

// Keeps a target pinned for one scope.
class DispatchPin
{
public:
	explicit DispatchPin(DispatchTarget *target) : target(target) { target->pinForDispatch(); }
	~DispatchPin() { target->unpinAfterDispatch(); }
	DispatchPin(const DispatchPin &) = delete;
	DispatchPin &operator=(const DispatchPin &) = delete;

private:
	DispatchTarget *target;
};

// The link between a dispatcher's list and its targets: a list links a target
// on registration and unlinks it on removal; a dying target makes every list
// forget it, a dying list unlinks every target.
class DelegateListBase
{
public:
	DelegateListBase() = default;
	DelegateListBase(const DelegateListBase &) = delete;
	DelegateListBase &operator=(const DelegateListBase &) = delete;
	virtual ~DelegateListBase() = default;

protected:
	void link(DispatchTarget *target);
	void unlink(DispatchTarget *target);

private:
	friend class DispatchTarget;
	// The target is being destroyed: drop it without calling into it.
	virtual void forget(DispatchTarget *target) = 0;
};

} // namespace eng
