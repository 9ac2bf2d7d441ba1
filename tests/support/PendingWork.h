#pragma once

#include <cstddef>

// What a test may not leave behind: a request the HTTP client still holds or
// a waiting indicator still up would carry into the next test (an indicator
// swallows every tap). Each fixture's tear-down calls ExpectNone before it
// resets the game (GameFeatures::ResetAll, or CoreState::Reset in the suites
// that link the core alone).
class PendingWork
{
public:
	static size_t Requests();
	static size_t Indicators();
	// Fails the running test, naming what is still pending.
	static void ExpectNone();
};
