#include "engine/platform/LocalClock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using eng::LocalClock;

class LocalClockTest : public ::testing::Test
{
protected:
	void TearDown() override { LocalClock::getInstance().reset(); }
	LocalClock &clock() { return LocalClock::getInstance(); }
};

TEST_F(LocalClockTest, FixedTimeAndZoneGiveExactCalendarFields)
{
	// 2014-03-01 23:30:05 UTC; eight hours east it is already the next day.
	clock().setFixedTime(1393716605);
	clock().setUtcOffset(8 * 3600);
	std::tm local = clock().nowLocal();
	EXPECT_EQ(local.tm_year + 1900, 2014);
	EXPECT_EQ(local.tm_mon + 1, 3);
	EXPECT_EQ(local.tm_mday, 2);
	EXPECT_EQ(local.tm_hour, 7);
	EXPECT_EQ(local.tm_min, 30);
	EXPECT_EQ(local.tm_sec, 5);
	EXPECT_EQ(clock().now(), 1393716605) << "the clock stands still";
}

TEST_F(LocalClockTest, ResetReturnsToTheSystemClockAndZone)
{
	int64_t ticks = 100;
	clock().setSource([&] { return ticks++; });
	EXPECT_EQ(clock().now(), 100);
	EXPECT_EQ(clock().now(), 101);
	clock().reset();
	int64_t before = std::time(nullptr);
	int64_t now = clock().now();
	EXPECT_GE(now, before);
	EXPECT_LE(now, before + 5);
	std::time_t moment = static_cast<std::time_t>(now);
	std::tm system{};
	::localtime_r(&moment, &system);
	EXPECT_EQ(clock().toLocal(now).tm_hour, system.tm_hour);
}

} // namespace
