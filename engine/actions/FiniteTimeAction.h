#pragma once

#include "engine/scene/Action.h"

#include <cstdint>

namespace eng {

// An action with a duration, kept in whole microseconds so that composites
// add up exactly. Every finite action is driven one way: seek() puts it at a
// time from its start. step() moves the elapsed time and seeks there; the
// actions built from others (sequences, spawns, repeats, eases) seek their
// members, so any action may be wrapped in any other, and time a member
// leaves over belongs to the next one. A zero duration completes at the
// first step.
class FiniteTimeAction : public Action
{
public:
	float getDuration() const { return static_cast<float>(duration) / 1e6f; }
	int64_t getDurationMicros() const { return duration; }
	int64_t getElapsedMicros() const { return elapsed; }

	void startWithTarget(Node *target) override;
	void step(int64_t dt) final;

	// Puts the action at `time` microseconds from its start: 0 to duration,
	// or a little outside either end under an ease that overshoots.
	virtual void seek(int64_t time) = 0;

	// The action played backwards, or null (with a log line) for kinds that
	// have no reverse.
	virtual RefPtr<FiniteTimeAction> reverse() const;

protected:
	explicit FiniteTimeAction(float seconds);
	// For composites, whose duration comes from their members.
	void setDurationMicros(int64_t micros);
	// Progress 0 to 1 at `time`; past either end for times outside the action.
	// A leaf that changes its node along its progress sets the node's state there.
	float progressAt(int64_t time) const
	{
		// The end lands on exactly 1, free of rounding; so does any time of
		// an action that takes none.
		if(time == duration || duration <= 0)
			return 1.0f;
		return static_cast<float>(static_cast<double>(time) * inverseDuration);
	}
	// The time at a progress, to the nearest microsecond and exact at 0 and
	// 1: how an ease turns its curve back into time for the action it wraps.
	int64_t timeAt(float progress) const
	{
		if(progress == 1)
			return duration;
		// Overshooting eases stay well inside the clock's range.
		constexpr double kLimit = 4e18;
		double time = static_cast<double>(progress) * static_cast<double>(duration);
		if(!(time > -kLimit))
			time = -kLimit;
		else if(time > kLimit)
			time = kLimit;
		return static_cast<int64_t>(time < 0 ? time - 0.5 : time + 0.5);
	}

	int64_t duration = 0;

private:
	// Only for an action the manager steps itself.
	int64_t elapsed = 0;
	// 1 / duration, so that progress is one multiplication per frame.
	double inverseDuration = 0;
};

} // namespace eng
