#pragma once

#include <cstdlib>
#include <mutex>

namespace eng {

// The C library's 31-bit pseudo-random generator (the sequence rand() gives
// after srand(seed)), with state of its own so tests can seed it without
// touching the process-wide generator. Starts seeded with 1, as rand() does.
class RandomSource
{
public:
	static constexpr int kMax = RAND_MAX;

	static RandomSource &getInstance();
	RandomSource(const RandomSource &) = delete;
	RandomSource &operator=(const RandomSource &) = delete;

	void seed(unsigned value);
	// 0 to kMax inclusive.
	int next();
	// The next value as a uniform draw in [0, 1): next() / (kMax + 1).
	double nextUnit() { return next() / (kMax + 1.0); }
	// Back to seed 1. For tests.
	void reset() { seed(1); }

private:
	RandomSource();

	std::mutex mutex;
	random_data data;
	char state[128];
};

} // namespace eng
