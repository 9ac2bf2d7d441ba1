#pragma once

#include "engine/input/DelegateList.h"
#include "engine/input/KeypadDelegate.h"

namespace eng {

// Sends the device keys to every registered keypad delegate, the newest
// registration first. Same lifetime rules as the touch router: delegates are
// not retained, are pinned while called, and leave on destruction.
class KeypadDispatcher
{
public:
	KeypadDispatcher() = default;
	KeypadDispatcher(const KeypadDispatcher &) = delete;
	KeypadDispatcher &operator=(const KeypadDispatcher &) = delete;

	void addDelegate(KeypadDelegate *delegate);
	void removeDelegate(KeypadDelegate *delegate);
	bool isRegistered(const KeypadDelegate *delegate) const { return delegates.find(delegate) != nullptr; }
	size_t getDelegateCount() const { return delegates.size(); }

	// True when some delegate heard the key.
	bool dispatchBack();
	bool dispatchMenu();

private:
	template <class Call>
	bool dispatch(Call call);

	DelegateList<KeypadDelegate> delegates;
};

} // namespace eng
