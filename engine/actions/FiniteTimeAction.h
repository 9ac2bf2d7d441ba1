#pragma once

#include "engine/scene/Action.h"

#include <cstdint>

namespace eng {

// An action with a duration, kept in whole microseconds so that composites
// add up exactly. step() moves the elapsed time and seeks there; members of
// composites are only ever sought, so time a member leaves over belongs to
// the next one. A zero duration completes at the first step.
class FiniteTimeAction : public Action
{
public:
	float getDuration() const { return static_cast<float>(duration) / 1e6f; }
	int64_t getDurationMicros() const { return duration; }
	int64_t getElapsedMicros() const { return elapsed; }

	void startWithTarget(Node *target) override;
	void step(int64_t dt) override;

	// Puts the action at `time` microseconds from its start, 0 to duration.
	// Leaves turn it into progress for update(); composites drive members.
	virtual void seek(int64_t time);
	// Progress 0 to 1 (eases may go past either end).
	virtual void update(float /*progress*/) {}
	// seek() for composites driving their members: straight to update() for
	// members that are pure progress.
	void seekMember(int64_t time)
	{
		if(progressDriven)
			update(progressAt(time));
		else
			seek(time);
	}

	// The action played backwards, or null (with a log line) for kinds that
	// have no reverse.
	virtual RefPtr<FiniteTimeAction> reverse() const;

protected:
	explicit FiniteTimeAction(float seconds);
	// For composites, whose duration comes from their members.
	void setDurationMicros(int64_t micros);
	float progressAt(int64_t time) const
	{
		// The last step lands on exactly 1, free of rounding.
		return time >= duration ? 1.0f : static_cast<float>(static_cast<double>(time) * inverseDuration);
	}
	// The time for a progress, clamped to the action: how composites under an
	// ease turn progress back into time.
	int64_t timeAt(float progress) const;

	int64_t duration = 0;
	// Set only by ActionInterval, whose seek() is update(progressAt()).
	bool progressDriven = false;

private:
	// 1 / duration, so that progress is one multiplication per frame.
	double inverseDuration = 0;
	int64_t elapsed = 0;
};

} // namespace eng
