#include "engine/platform/LocalClock.h"

namespace eng {

LocalClock &LocalClock::getInstance()
{
	static LocalClock instance;
	return instance;
}

int64_t LocalClock::now() const
{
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

void LocalClock::reset()
{
	std::lock_guard<std::mutex> lock(mutex);
	source = nullptr;
	utcOffset.reset();
}

} // namespace eng
