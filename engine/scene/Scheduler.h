#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Ref;

// Timers and per-frame updates, driven by the Director once per frame on the
// integer clock (microseconds). Entries name their target but do not retain
// it; the target is kept alive while its callback runs, and a Node removes
// its own entries when it is cleaned up or destroyed. Entries of a paused
// target (a node outside the running scene) neither fire nor age. A timer's
// callback is let go when it is unscheduled; an update's at the end of the
// next tick.
class Scheduler
{
public:
	static constexpr unsigned kRepeatForever = UINT_MAX;
	using Callback = std::function<void(float)>;

	Scheduler();
	~Scheduler();
	Scheduler(const Scheduler &) = delete;
	Scheduler &operator=(const Scheduler &) = delete;

	// Timer `key` of `target`: fires first after `delay` (or after `interval`
	// when there is no delay), then every `interval`, `repeat` more times (or
	// for ever). The callback gets the seconds since the previous due time.
	// Scheduling a key that exists re-arms it in its place.
	void schedule(Ref *target, const std::string &key, Callback callback, float interval, unsigned repeat,
		float delay, bool paused);
	// No-op when absent.
	void unschedule(Ref *target, const std::string &key);
	bool isScheduled(const Ref *target, const std::string &key) const;

	// Per-frame update with the frame's dt in seconds; one per target, in
	// order of registration. A second registration of a target is ignored.
	void scheduleUpdate(Ref *target, Callback callback, bool paused);
	void unscheduleUpdate(Ref *target);

	void unscheduleAllForTarget(Ref *target);
	void unscheduleAll();

	// Pausing stops the target's clock: on resume its due times move by the
	// time spent paused, so a timer keeps its phase relative to the target.
	void pauseTarget(Ref *target);
	void resumeTarget(Ref *target);
	bool isTargetPaused(const Ref *target) const;

	// One frame: timers due at `now` (registration order), then updates.
	void tick(int64_t now, int64_t dt);
	int64_t getTime() const { return now; }
	size_t timerCount() const;

	static int64_t toMicros(float seconds);

private:
	struct Timer;
	struct Update;
	struct TargetInfo;

	TargetInfo &infoFor(Ref *target, bool paused);
	void dropInfoIfEmpty(Ref *target);
	void runTimers();
	void runUpdates(int64_t dt);
	void compact();

	int64_t now = 0;
	int walking = 0;
	bool dirty = false;
	std::vector<std::unique_ptr<Timer>> timers;
	std::vector<std::unique_ptr<Update>> updates;
	std::unordered_map<const Ref *, std::unique_ptr<TargetInfo>> targets;
};

} // namespace eng
