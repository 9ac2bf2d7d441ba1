#include "engine/platform/RandomSource.h"

#include <cstring>

namespace eng {

RandomSource &RandomSource::getInstance()
{
	static RandomSource instance;
	return instance;
}

RandomSource::RandomSource()
{
	seed(1);
}

void RandomSource::seed(unsigned value)
{
	std::lock_guard<std::mutex> lock(mutex);
	// A 128-byte state is the one srand() uses, so the sequences match. The
	// control block must start zeroed or initstate_r may read garbage.
	std::memset(&data, 0, sizeof(data));
	::initstate_r(value, state, sizeof(state), &data);
}

int RandomSource::next()
{
	std::lock_guard<std::mutex> lock(mutex);
	int32_t value = 0;
	::random_r(&data, &value);
	return value;
}

} // namespace eng
