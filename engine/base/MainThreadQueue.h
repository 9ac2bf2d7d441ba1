#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

// Hands work from other threads (the HTTP worker, platform callbacks) to the
// main thread: post() from anywhere, drain() runs the tasks on the main thread
// at the start of a frame step, in the order they were posted.
class MainThreadQueue
{
public:
	static MainThreadQueue &getInstance();

	void post(std::function<void()> task);
	// Runs the tasks posted before the call; tasks they post wait for the next drain.
	void drain();
	size_t pendingCount() const;
	// Drops what is pending without running it (a test ending, the app shutting down).
	void clear();

private:
	mutable std::mutex mutex;
	std::vector<std::function<void()>> tasks;
};

} // namespace eng
