/*
 * Posts tasks from a worker thread and drains them on the test's thread, checking their order and
 * that a drain runs only what was queued when it began.
 */
#include "engine/base/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(MainThreadQueue, RunsPostedTasksInOrderAndDefersTasksPostedWhileDraining)
{
	eng::MainThreadQueue &queue = eng::MainThreadQueue::getInstance();
	// The queue is shared by the whole process, so leftovers would upset the counts.
	queue.clear();
	std::vector<int> ran;
	std::thread worker([&] {
		queue.post([&] { ran.push_back(1); });
		queue.post([&] {
			ran.push_back(2);
			queue.post([&] { ran.push_back(3); });
		});
	});
	worker.join();
	EXPECT_TRUE(ran.empty()) << "nothing runs before a drain";
	queue.drain();
	EXPECT_EQ(ran, (std::vector<int>{1, 2}));
	EXPECT_EQ(queue.pendingCount(), 1u);
	queue.drain();
	EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}
