#pragma once

#include "engine/input/DelegateList.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

#include <map>
#include <memory>
#include <vector>

namespace eng {

// Routes touches, in design coordinates, to targeted delegates. A began goes
// to the delegates in serving order (lower priority first, among equals the
// newest registration first) until one claims it with the swallow flag; every
// claimer then hears the moves and the end of that touch. Delegates are not
// retained; each is pinned while it is called and leaves on destruction.
// Handlers may add, remove or re-prioritise delegates: a walk in progress
// skips the removed ones, and a delegate added meanwhile waits for the next
// touch.
class TouchRouter
{
public:
	TouchRouter() = default;
	TouchRouter(const TouchRouter &) = delete;
	TouchRouter &operator=(const TouchRouter &) = delete;

	// Registration. A second add of a registered delegate is refused with a
	// log line; removal drops the delegate's claims as well.
	void addTargetedDelegate(TouchDelegate *delegate, int priority, bool swallowsTouches);
	void removeDelegate(TouchDelegate *delegate);
	void removeAllDelegates();
	void setPriority(TouchDelegate *delegate, int priority);
	bool isRegistered(const TouchDelegate *delegate) const;
	size_t getDelegateCount() const { return delegates.size(); }

	// Input from the platform or a test. A began for an id still down first
	// cancels the old touch; moves and ends of unknown ids are ignored.
	void touchBegan(int id, Vec2 location);
	void touchMoved(int id, Vec2 location);
	void touchEnded(int id, Vec2 location);
	void touchCancelled(int id, Vec2 location);
	// Cancels every touch still down (scene change, app sent to background).
	void cancelAllTouches();
	size_t getActiveTouchCount() const { return touches.size(); }

private:
	using Entries = DelegateList<TouchDelegate>;
	enum class Phase { moved, ended, cancelled };
	struct ActiveTouch
	{
		std::shared_ptr<Touch> touch;
		std::vector<Entries::EntryPtr> claimers;
	};

	void deliver(int id, Vec2 location, Phase phase);

	Entries delegates;
	std::map<int, ActiveTouch> touches;
};

} // namespace eng
