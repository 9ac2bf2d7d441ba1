/*
 * Tasks gather in a vector under a mutex, and both drain() and clear() take the whole batch with
 * one swap, so the lock is held only briefly.
 */
#include "engine/base/MainThreadQueue.h"

namespace eng {

MainThreadQueue &MainThreadQueue::getInstance()
{
	static MainThreadQueue instance;
	return instance;
}

void MainThreadQueue::post(std::function<void()> task)
{
	std::lock_guard<std::mutex> lock(mutex);
	tasks.push_back(std::move(task));
}

void MainThreadQueue::drain()
{
	std::vector<std::function<void()>> ready;
	{
		std::lock_guard<std::mutex> lock(mutex);
		ready.swap(tasks);
	}
	// Run outside the lock: a task may post again.
	for(std::function<void()> &task : ready)
		task();
}

size_t MainThreadQueue::pendingCount() const
{
	std::lock_guard<std::mutex> lock(mutex);
	return tasks.size();
}

void MainThreadQueue::clear()
{
	// Declared outside the locked block so the tasks' captured objects are destroyed after
	// unlocking.
	std::vector<std::function<void()>> dropped;
	{
		std::lock_guard<std::mutex> lock(mutex);
		dropped.swap(tasks);
	}
}

} // namespace eng
