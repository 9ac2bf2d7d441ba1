/*
 * Checks log capturing: the innermost live capture takes the lines, and logging from several
 * threads keeps each line whole.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(Log, CaptureTakesFormattedLinesAndNests)
{
	eng::LogCapture outer;
	eng::log("table %s: %d rows", "cards.xml", 3);
	{
		eng::LogCapture inner;
		eng::log("inner %u\n", 7u);
		// The newline at the end of the format is not part of the captured line.
		EXPECT_EQ(inner.lines(), std::vector<std::string>{"inner 7"});
	}
	// The inner capture is gone by now, so this line lands in the outer one again.
	eng::log("after");
	EXPECT_EQ(outer.lines(), (std::vector<std::string>{"table cards.xml: 3 rows", "after"}));
	EXPECT_TRUE(outer.contains("3 rows"));
	EXPECT_FALSE(outer.contains("inner"));
}

TEST(Log, LinesFromManyThreadsStayWhole)
{
	eng::LogCapture capture;
	std::vector<std::thread> threads;
	for(int t = 0; t < 4; ++t)
		threads.emplace_back([t] {
			for(int i = 0; i < 100; ++i)
				eng::log("thread %d line %d", t, i);
		});
	for(std::thread &thread : threads)
		thread.join();
	std::vector<std::string> lines = capture.lines();
	ASSERT_EQ(lines.size(), 400u);
	for(const std::string &line : lines)
		EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
}
