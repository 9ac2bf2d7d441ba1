#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace eng {

// Wall-clock time and its local calendar form, for date and time texts.
// Tests fix the time and the zone so texts do not depend on the machine.
class LocalClock
{
public:
	static LocalClock &getInstance();
	LocalClock(const LocalClock &) = delete;
	LocalClock &operator=(const LocalClock &) = delete;

	// Seconds since 1970 (UTC).
	int64_t now() const;
	// The calendar fields of a moment in local time.
	std::tm toLocal(int64_t seconds) const;
	std::tm nowLocal() const { return toLocal(now()); }

	// Injection: a source of the current time, or a time that stands still.
	void setSource(std::function<int64_t()> source);
	void setFixedTime(int64_t seconds);
	// Local time as UTC plus this many seconds, instead of the system zone.
	void setUtcOffset(int seconds);
	// From now on the local time of day starts at `secondsOfDay` after
	// midnight, today, and runs on with the wall clock: a run can be played
	// at any hour. Out of [0, 86400) changes nothing and gives false.
	bool startAtTimeOfDay(int secondsOfDay);
	// "HH:MM" (00:00 to 23:59) as seconds after midnight; nothing otherwise.
	static std::optional<int> parseTimeOfDay(const std::string &text);
	// System time and zone again. For tests.
	void reset();

private:
	LocalClock() = default;

	mutable std::mutex mutex;
	std::function<int64_t()> source;
	std::optional<int> utcOffset;
};

} // namespace eng
