/*
 * Keeps a list of touch delegates and a map from touch id to the delegates that claimed it. A
 * began walks a snapshot of the list and stores the touch only if someone claimed it. Moves, ends
 * and cancels all go through deliver(), which reads that map and never the list, so a later
 * priority change does not affect a touch in progress.
 */
#include "engine/input/TouchRouter.h"

#include "engine/base/Log.h"

#include <utility>

namespace eng {

void TouchRouter::addTargetedDelegate(TouchDelegate *delegate, int priority, bool swallowsTouches)
{
	if(!delegates.add(delegate, priority, swallowsTouches))
		log("touch: delegate %p refused (null or already registered)", static_cast<void *>(delegate));
}

void TouchRouter::removeDelegate(TouchDelegate *delegate)
{
	// The entry is marked dead, which also voids its claims.
	delegates.remove(delegate);
}

void TouchRouter::removeAllDelegates()
{
	delegates.removeAll();
}

void TouchRouter::setPriority(TouchDelegate *delegate, int priority)
{
	delegates.setPriority(delegate, priority);
}

bool TouchRouter::isRegistered(const TouchDelegate *delegate) const
{
	return delegates.find(delegate) != nullptr;
}

void TouchRouter::touchBegan(int id, Vec2 location)
{
	if(touches.count(id))
		touchCancelled(id, touches[id].touch->getLocation());

	ActiveTouch active{std::make_shared<Touch>(id, location), {}};
	for(const Entries::EntryPtr &entry : delegates.snapshot())
	{
		if(!entry->alive)
			continue;
		bool claimed;
		{
			DispatchPin pin(entry->target);
			claimed = entry->delegate->onTouchBegan(active.touch.get());
		}
		if(!claimed)
			continue;
		// With A at priority 0 not swallowing, B at 1 swallowing and C at 2, if A and B both claim
		// then C never sees the touch.
		active.claimers.push_back(entry);
		// Read from the entry, which outlives its delegate.
		if(entry->swallows)
			break;
	}
	if(!active.claimers.empty())
		touches[id] = std::move(active);
}

void TouchRouter::touchMoved(int id, Vec2 location)
{
	deliver(id, location, Phase::moved);
}

void TouchRouter::touchEnded(int id, Vec2 location)
{
	deliver(id, location, Phase::ended);
}

void TouchRouter::touchCancelled(int id, Vec2 location)
{
	deliver(id, location, Phase::cancelled);
}

void TouchRouter::cancelAllTouches()
{
	// Listed first because each cancel erases from the map being walked.
	std::vector<std::pair<int, Vec2>> down;
	for(const auto &[id, active] : touches)
		down.emplace_back(id, active.touch->getLocation());
	for(const auto &[id, location] : down)
		touchCancelled(id, location);
}

void TouchRouter::deliver(int id, Vec2 location, Phase phase)
{
	auto it = touches.find(id);
	if(it == touches.end())
		return;
	// Work on a copy: handlers may start or end other touches, which changes the map.
	ActiveTouch active = it->second;
	// Erased before the handlers run, so one that begins the same id again starts a fresh touch.
	if(phase != Phase::moved)
		touches.erase(it);

	// The copy shares the Touch object, so the stored touch moves too.
	active.touch->moveTo(location);
	for(const Entries::EntryPtr &entry : active.claimers)
	{
		if(!entry->alive)
			continue;
		DispatchPin pin(entry->target);
		if(phase == Phase::moved)
			entry->delegate->onTouchMoved(active.touch.get());
		else if(phase == Phase::ended)
			entry->delegate->onTouchEnded(active.touch.get());
		else
			entry->delegate->onTouchCancelled(active.touch.get());
	}
}

} // namespace eng
