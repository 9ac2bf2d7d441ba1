/*
 * Supplies the current time and its calendar fields, each from an override when one is set and
 * from the system otherwise. The two overrides are independent and share one mutex; readers copy
 * the one they need and release the lock before using it. startAtTimeOfDay measures a shift
 * through toLocal, then installs it as a time source.
 */
#include "engine/platform/LocalClock.h"

#include "engine/base/Log.h"

#include <cctype>

namespace eng {

LocalClock &LocalClock::getInstance()
{
	static LocalClock instance;
	return instance;
}

int64_t LocalClock::now() const
{
	// The copy lets the source run without the lock, so a source that calls back into this clock
	// does not deadlock.
	std::function<int64_t()> injected;
	{
		std::lock_guard<std::mutex> lock(mutex);
		injected = source;
	}
	return injected ? injected() : static_cast<int64_t>(std::time(nullptr));
}

std::tm LocalClock::toLocal(int64_t seconds) const
{
	std::optional<int> offset;
	{
		std::lock_guard<std::mutex> lock(mutex);
		offset = utcOffset;
	}
	std::tm fields{};
	if(offset)
	{
		// Shifting the moment and reading it as UTC gives the local fields: with an offset of
		// 3600, second 0 reads as 01:00.
		std::time_t shifted = static_cast<std::time_t>(seconds + *offset);
		::gmtime_r(&shifted, &fields);
	}
	else
	{
		std::time_t moment = static_cast<std::time_t>(seconds);
		::localtime_r(&moment, &fields);
	}
	return fields;
}

void LocalClock::setSource(std::function<int64_t()> newSource)
{
	std::lock_guard<std::mutex> lock(mutex);
	source = std::move(newSource);
}

void LocalClock::setFixedTime(int64_t seconds)
{
	setSource([seconds] { return seconds; });
}

void LocalClock::setUtcOffset(int seconds)
{
	std::lock_guard<std::mutex> lock(mutex);
	utcOffset = seconds;
}

bool LocalClock::startAtTimeOfDay(int secondsOfDay)
{
	constexpr int Day = 24 * 3600;
	if(secondsOfDay < 0 || secondsOfDay >= Day)
		return false;
	// Read from the system rather than now(), so a source set earlier does not affect the shift.
	const int64_t wall = static_cast<int64_t>(std::time(nullptr));
	// Today's moment at that time of day; a second look mends a change of
	// the zone's offset (summer time) between now and then.
	int64_t shift = 0;
	for(int pass = 0; pass < 2; ++pass)
	{
		const std::tm local = toLocal(wall + shift);
		// At 10:00:00 local with 28800 (08:00) wanted, the first pass gives 28800 - 36000 = -7200;
		// the second adds 0 unless the zone's offset differs there.
		shift += secondsOfDay - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
	}
	setSource([shift] { return static_cast<int64_t>(std::time(nullptr)) + shift; });
	const std::tm local = nowLocal();
	log("LocalClock: the local time of day starts at %02d:%02d", local.tm_hour, local.tm_min);
	return true;
}

std::optional<int> LocalClock::parseTimeOfDay(const std::string &text)
{
	auto digit = [&text](size_t i) { return std::isdigit(static_cast<unsigned char>(text[i])) != 0; };
	// The length is tested first, so the indexing stays in range. "07:30" passes and gives 27000;
	// "7:30" is refused.
	if(text.size() != 5 || text[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4))
		return std::nullopt;
	const int hour = (text[0] - '0') * 10 + (text[1] - '0');
	const int minute = (text[3] - '0') * 10 + (text[4] - '0');
	if(hour > 23 || minute > 59)
		return std::nullopt;
	return hour * 3600 + minute * 60;
}

void LocalClock::reset()
{
	std::lock_guard<std::mutex> lock(mutex);
	source = nullptr;
	utcOffset.reset();
}

} // namespace eng
