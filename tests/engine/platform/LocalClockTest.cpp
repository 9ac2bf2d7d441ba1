/*
 * Tests a clock whose time source and zone can be replaced, so that calendar fields can be checked
 * exactly. Time comes from a fixed moment, a function, the system, or the system shifted to begin
 * at a chosen time of day, and the UTC offset turns it into local fields. The clock is a
 * singleton, so the fixture resets it after each test.
 */
#include "engine/platform/LocalClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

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
	// The offset is in seconds: 23:30:05 plus 28800 seconds is 31:30:05, which is 07:30:05 on
	// March 2.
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
	// Each call moves the counter on, so reading 100 and then 101 shows that now() asks the source
	// once per call and keeps no old answer.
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

TEST_F(LocalClockTest, TimeOfDayTextsAreReadStrictly)
{
	struct Case
	{
		const char *text;
		std::optional<int> seconds;
	};
	// The form is two digits, a colon and two digits, with nothing around them. "12:30" gives
	// 43200 + 1800 = 45000, while "24:00" is already past the last minute, 23:59.
	const Case cases[] = {
		{"00:00", 0},
		{"12:30", 12 * 3600 + 30 * 60},
		{"23:59", 23 * 3600 + 59 * 60},
		{"24:00", std::nullopt},
		{"12:60", std::nullopt},
		{"1230", std::nullopt},
		{"1:30", std::nullopt},
		{"12:3a", std::nullopt},
		{" 12:30", std::nullopt},
		{"12:30 ", std::nullopt},
		{"-1:30", std::nullopt},
		{"", std::nullopt},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(std::string("\"") + c.text + "\"");
		EXPECT_EQ(LocalClock::parseTimeOfDay(c.text), c.seconds);
	}
}

TEST_F(LocalClockTest, AStartingTimeOfDayRunsOnWithTheWallClockToday)
{
	for(int zone : {0, 8 * 3600, -5 * 3600})
		for(int start : {0, 9 * 3600 + 59 * 60, 12 * 3600 + 30 * 60, 23 * 3600 + 59 * 60})
		{
			SCOPED_TRACE("zone " + std::to_string(zone) + ", start " + std::to_string(start));
			clock().reset();
			clock().setUtcOffset(zone);
			// Read before the clock is shifted; converted below with the same offset, it gives the
			// date the shifted clock must still show.
			const int64_t wall = std::time(nullptr);
			ASSERT_TRUE(clock().startAtTimeOfDay(start));
			const std::tm local = clock().nowLocal();
			// Seconds since local midnight, the unit of start: 12:30:01 gives 45001, one past a
			// start of 45000.
			const int reached = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
			EXPECT_GE(reached, start);
			EXPECT_LE(reached, start + 2) << "a second or two may pass, no more";
			const std::tm today = clock().toLocal(wall);
			EXPECT_EQ(local.tm_yday, today.tm_yday) << "the date stays today's";
		}

	// It runs on: a second later the clock is a second further.
	clock().setUtcOffset(0);
	ASSERT_TRUE(clock().startAtTimeOfDay(10 * 3600));
	const int64_t before = clock().now();
	// Longer than one second, so a clock that counts whole seconds must have moved by at least
	// one.
	std::this_thread::sleep_for(std::chrono::milliseconds(1100));
	EXPECT_GE(clock().now(), before + 1);
	EXPECT_LE(clock().now(), before + 3);
}

TEST_F(LocalClockTest, ATimeOfDayOutsideTheDayChangesNothing)
{
	clock().setFixedTime(1393716605);
	// A day runs from 0 to 86399, so -1 and 86400 lie just outside its two ends.
	for(int seconds : {-1, 24 * 3600, 100000})
	{
		SCOPED_TRACE(seconds);
		EXPECT_FALSE(clock().startAtTimeOfDay(seconds));
		EXPECT_EQ(clock().now(), 1393716605);
	}
}

} // namespace
