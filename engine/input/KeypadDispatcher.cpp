/*
 * Passes a key press to every live delegate through one shared loop; no delegate can stop the key
 * from reaching the rest.
 */
#include "engine/input/KeypadDispatcher.h"

#include "engine/base/Log.h"

namespace eng {

void KeypadDispatcher::addDelegate(KeypadDelegate *delegate)
{
	// Equal priorities leave the order to registration alone.
	if(!delegates.add(delegate, 0, false))
		log("keypad: delegate %p refused (null or already registered)", static_cast<void *>(delegate));
}

void KeypadDispatcher::removeDelegate(KeypadDelegate *delegate)
{
	delegates.remove(delegate);
}

bool KeypadDispatcher::dispatchBack()
{
	return dispatch([](KeypadDelegate *delegate) { delegate->onKeyBack(); });
}

bool KeypadDispatcher::dispatchMenu()
{
	return dispatch([](KeypadDelegate *delegate) { delegate->onKeyMenu(); });
}

template <class Call>
bool KeypadDispatcher::dispatch(Call call)
{
	bool heard = false;
	// Delegates added by a handler are not in this copy and miss the current key.
	for(const auto &entry : delegates.snapshot())
	{
		// A handler may remove or free a later delegate.
		if(!entry->alive)
			continue;
		DispatchPin pin(entry->target);
		call(entry->delegate);
		// Set even if the delegate's handler does nothing.
		heard = true;
	}
	return heard;
}

} // namespace eng
