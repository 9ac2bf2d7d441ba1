#include "engine/scene/Scheduler.h"

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace eng {

struct Scheduler::Timer
{
	Ref *target = nullptr;
	std::string key;
	Callback callback;
	int64_t interval = 0;
	int64_t due = 0;
	int64_t previousDue = 0;
	unsigned remaining = 0;
	bool forever = false;
	bool paused = false;
	bool dead = false;
};

struct Scheduler::Update
{
	Ref *target = nullptr;
	Callback callback;
	bool paused = false;
	bool dead = false;
};

struct Scheduler::TargetInfo
{
	bool paused = false;
	int64_t pausedAt = 0;
	std::vector<Timer *> timers;
	Update *update = nullptr;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
	unscheduleAll();
}

int64_t Scheduler::toMicros(float seconds)
{
	if(!(seconds > 0))
		return 0;
	return std::llround(static_cast<double>(seconds) * 1e6);
}

Scheduler::TargetInfo &Scheduler::infoFor(Ref *target, bool paused)
{
	auto it = targets.find(target);
	if(it != targets.end())
		return *it->second;
	auto info = std::make_unique<TargetInfo>();
	info->paused = paused;
	info->pausedAt = now;
	TargetInfo &ref = *info;
	targets.emplace(target, std::move(info));
	return ref;
}

void Scheduler::dropInfoIfEmpty(Ref *target)
{
	auto it = targets.find(target);
	if(it != targets.end() && it->second->timers.empty() && !it->second->update)
		targets.erase(it);
}

void Scheduler::schedule(Ref *target, const std::string &key, Callback callback, float interval, unsigned repeat,
	float delay, bool paused)
{
	if(!target || !callback)
		return;
	TargetInfo &info = infoFor(target, paused);
	Timer *timer = nullptr;
	for(Timer *t : info.timers)
		if(t->key == key)
			timer = t;
	if(!timer)
	{
		timers.push_back(std::make_unique<Timer>());
		timer = timers.back().get();
		timer->target = target;
		timer->key = key;
		info.timers.push_back(timer);
	}
	timer->callback = std::move(callback);
	timer->interval = toMicros(interval);
	timer->forever = repeat == kRepeatForever;
	timer->remaining = timer->forever ? 0 : repeat + 1;
	timer->paused = info.paused;
	// A paused target's clock stopped at pausedAt; resuming shifts by the pause.
	int64_t base = info.paused ? info.pausedAt : now;
	int64_t first = delay > 0 ? toMicros(delay) : timer->interval;
	timer->previousDue = base;
	timer->due = base + first;
}

void Scheduler::unschedule(Ref *target, const std::string &key)
{
	auto it = targets.find(target);
	if(it == targets.end())
		return;
	// The callback goes now (what it holds is let go at once); freeing it may
	// reach back into the scheduler, so that happens last.
	Callback dropped;
	std::vector<Timer *> &list = it->second->timers;
	for(size_t i = 0; i < list.size(); ++i)
		if(list[i]->key == key)
		{
			list[i]->dead = true;
			dropped = std::move(list[i]->callback);
			list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
			dirty = true;
			break;
		}
	dropInfoIfEmpty(target);
}

bool Scheduler::isScheduled(const Ref *target, const std::string &key) const
{
	auto it = targets.find(target);
	if(it == targets.end())
		return false;
	for(const Timer *t : it->second->timers)
		if(t->key == key)
			return true;
	return false;
}

void Scheduler::scheduleUpdate(Ref *target, Callback callback, bool paused)
{
	if(!target || !callback)
		return;
	TargetInfo &info = infoFor(target, paused);
	if(info.update)
		return;
	updates.push_back(std::make_unique<Update>());
	Update *update = updates.back().get();
	update->target = target;
	update->callback = std::move(callback);
	update->paused = info.paused;
	info.update = update;
}

void Scheduler::unscheduleUpdate(Ref *target)
{
	auto it = targets.find(target);
	if(it == targets.end() || !it->second->update)
		return;
	it->second->update->dead = true;
	it->second->update = nullptr;
	dirty = true;
	dropInfoIfEmpty(target);
}

void Scheduler::unscheduleAllForTarget(Ref *target)
{
	auto it = targets.find(target);
	if(it == targets.end())
		return;
	std::vector<Callback> dropped;
	for(Timer *t : it->second->timers)
	{
		t->dead = true;
		dropped.push_back(std::move(t->callback));
	}
	if(it->second->update)
		it->second->update->dead = true;
	targets.erase(it);
	// Dead entries go at the end of the next tick: compacting on every
	// removal would make tearing down a big scene quadratic.
	dirty = true;
}

void Scheduler::unscheduleAll()
{
	for(auto &t : timers)
		t->dead = true;
	for(auto &u : updates)
		u->dead = true;
	targets.clear();
	dirty = true;
	if(!walking)
		compact();
}

void Scheduler::pauseTarget(Ref *target)
{
	auto it = targets.find(target);
	if(it == targets.end() || it->second->paused)
		return;
	TargetInfo &info = *it->second;
	info.paused = true;
	info.pausedAt = now;
	for(Timer *t : info.timers)
		t->paused = true;
	if(info.update)
		info.update->paused = true;
}

void Scheduler::resumeTarget(Ref *target)
{
	auto it = targets.find(target);
	if(it == targets.end() || !it->second->paused)
		return;
	TargetInfo &info = *it->second;
	int64_t pausedFor = now - info.pausedAt;
	info.paused = false;
	for(Timer *t : info.timers)
	{
		t->paused = false;
		t->due += pausedFor;
		t->previousDue += pausedFor;
	}
	if(info.update)
		info.update->paused = false;
}

bool Scheduler::isTargetPaused(const Ref *target) const
{
	auto it = targets.find(target);
	return it != targets.end() && it->second->paused;
}

void Scheduler::tick(int64_t time, int64_t dt)
{
	now = time;
	++walking;
	runTimers();
	runUpdates(dt);
	--walking;
	if(!walking && dirty)
		compact();
}

size_t Scheduler::timerCount() const
{
	size_t count = 0;
	for(const auto &t : timers)
		count += t->dead ? 0 : 1;
	return count;
}

void Scheduler::runTimers()
{
	// Timers registered during the walk wait for the next frame.
	size_t count = timers.size();
	for(size_t i = 0; i < count; ++i)
	{
		Timer *timer = timers[i].get();
		// A timer shorter than the frame fires once per due time it passed.
		while(!timer->dead && !timer->paused && timer->due <= now)
		{
			float elapsed = static_cast<float>(timer->due - timer->previousDue) / 1e6f;
			timer->previousDue = timer->due;
			// Each firing moves the due time by the interval, so the phase is kept;
			// an interval of zero fires once per frame.
			timer->due += timer->interval > 0 ? timer->interval : std::max<int64_t>(now - timer->due + 1, 1);
			bool last = !timer->forever && --timer->remaining == 0;
			Ref *target = timer->target;
			// The copy runs even if the callback re-arms or drops its own timer.
			Callback callback = timer->callback;
			if(last)
				unschedule(target, timer->key);
			RefPtr<Ref> keep(target);
			callback(elapsed);
			if(last)
				break;
		}
	}
}

void Scheduler::runUpdates(int64_t dt)
{
	float seconds = static_cast<float>(dt) / 1e6f;
	size_t count = updates.size();
	for(size_t i = 0; i < count; ++i)
	{
		Update *update = updates[i].get();
		if(update->dead || update->paused)
			continue;
		RefPtr<Ref> keep(update->target);
		update->callback(seconds);
	}
}

void Scheduler::compact()
{
	dirty = false;
	// Dead entries are detached from their target already; freeing the
	// callbacks may release objects that schedule again, so move them out first.
	std::vector<std::unique_ptr<Timer>> deadTimers;
	std::vector<std::unique_ptr<Update>> deadUpdates;
	auto liveTimers = std::stable_partition(timers.begin(), timers.end(), [](const auto &t) { return !t->dead; });
	std::move(liveTimers, timers.end(), std::back_inserter(deadTimers));
	timers.erase(liveTimers, timers.end());
	auto liveUpdates = std::stable_partition(updates.begin(), updates.end(), [](const auto &u) { return !u->dead; });
	std::move(liveUpdates, updates.end(), std::back_inserter(deadUpdates));
	updates.erase(liveUpdates, updates.end());
}

} // namespace eng
