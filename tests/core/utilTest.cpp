/*
 * Checks the text, number, time and style helpers of util against fixed inputs and results, edge
 * cases included. The date test depends on local time, so TimeZone swaps the process's zone and
 * puts the old one back when its scope ends.
 */
#include "Classes/core/util.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
struct NumberCase
{
	const char *text;
	int asInt;
	unsigned int asUint;
};

struct SplitCase
{
	const char *text;
	std::vector<std::string> pieces;
};

// Runs the local-time conversions under a fixed zone, restoring the old one.
class TimeZone
{
public:
	explicit TimeZone(const char *zone)
	{
		const char *old = std::getenv("TZ");
		hadZone = old != nullptr;
		// Copied at once: the setenv below may invalidate the pointer from getenv. `hadZone` keeps
		// an unset TZ apart from an empty one.
		if(hadZone)
			saved = old;
		setenv("TZ", zone, 1);
		tzset();
	}
	~TimeZone()
	{
		if(hadZone)
			setenv("TZ", saved.c_str(), 1);
		else
			unsetenv("TZ");
		tzset();
	}

private:
	bool hadZone = false;
	std::string saved;
};
}

TEST(util, ParsesNumbersWithBaseZero)
{
	// The prefix picks the base: "010" is octal 8, and "08" stops before the 8, which is no octal
	// digit, leaving 0. Blanks in front are skipped, and parsing ends at the first character that
	// does not fit.
	const NumberCase cases[] = {
		{"12", 12, 12u},
		{"0x1A", 26, 26u},
		{"0X1f", 31, 31u},
		{"010", 8, 8u},
		{"08", 0, 0u},
		{"", 0, 0u},
		{" 7abc", 7, 7u},
		{"abc", 0, 0u},
		{"-12", -12, 4294967284u},
		{"-1", -1, 4294967295u},
		{"+5", 5, 5u},
	};
	for(const NumberCase &c : cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(util::toInt(std::string(c.text)), c.asInt);
		EXPECT_EQ(util::toUint(std::string(c.text)), c.asUint);
		EXPECT_EQ(util::toInt64(c.text), c.asInt);
		// The 64-bit parser is checked against the same column, so "-1" must give 4294967295, the
		// 32-bit wrap, not the 64-bit one.
		EXPECT_EQ(util::toUint64(c.text), c.asUint);
	}
	EXPECT_DOUBLE_EQ(util::toDouble("2.5e1x"), 25.0);
}

TEST(util, WritesNumbersAsAStreamDoes)
{
	EXPECT_EQ(util::toString(-42), "-42");
	EXPECT_EQ(util::toString(4294967295u), "4294967295");
	EXPECT_EQ(util::toString(-3000000000L), "-3000000000");
	EXPECT_EQ(util::toString(9000000000LL), "9000000000");
	EXPECT_EQ(util::toString(18446744073709551615ULL), "18446744073709551615");
	EXPECT_EQ(util::toString(0.1f), "0.1");
	EXPECT_EQ(util::toString(2.5f), "2.5");
	// Six significant digits, as a stream writes by default: a million needs seven, so it turns to
	// exponent form.
	EXPECT_EQ(util::toString(1000000.0f), "1e+06");
	EXPECT_EQ(util::toString(3.14159265), "3.14159");
	EXPECT_EQ(util::toString(true), "true");
	EXPECT_EQ(util::toString(false), "false");
}

TEST(util, PadsNumbersOnTheLeft)
{
	EXPECT_EQ(util::toString(5, 2, '0'), "05");
	EXPECT_EQ(util::toString(123, 2, '0'), "123");
	EXPECT_EQ(util::toString(7, 3, ' '), "  7");
	// The fill goes before the sign: "-5" has two characters, so one '0' is added in front.
	EXPECT_EQ(util::toString(-5, 3, '0'), "0-5");
	EXPECT_EQ(util::toString(0, 0, '0'), "0");
}

TEST(util, FormatsTimesOfDay)
{
	// Hours wrap at a day: 90000 - 86400 = 3600, one hour.
	const std::pair<int, const char *> cases[] = {
		{3725, "01:02:05"}, {86399, "23:59:59"}, {90000, "01:00:00"}, {59, "00:00:59"}, {0, "00:00:00"},
		{-30, "00:00:00"}, // a countdown past its end
	};
	for(const auto &c : cases)
	{
		SCOPED_TRACE(c.first);
		EXPECT_EQ(util::FormatTime(c.first), c.second);
	}
}

TEST(util, WritesDatesInLocalTime)
{
	{
		TimeZone utc("UTC");
		EXPECT_EQ(util::timetodate(0), "1970-01-01 00:00:00");
		EXPECT_EQ(util::timetodate(1700000000), "2023-11-14 22:13:20");
	}
	// In this notation the sign is reversed: -8 is eight hours ahead of UTC, so 22:13:20 becomes
	// 06:13:20 the next day.
	TimeZone shanghai("CST-8");
	EXPECT_EQ(util::timetodate(1700000000), "2023-11-15 06:13:20");
}

TEST(util, ShortensLongNamesWithoutSplittingCharacters)
{
	std::string name24(24, 'a'), name25(25, 'b');
	EXPECT_EQ(util::subString(name24), name24);
	// Over 24 bytes, a text is cut to at most 18 and gets three dots.
	EXPECT_EQ(util::subString(name25), std::string(18, 'b') + "...");

	// Nine three-byte characters: 27 bytes, cut after the sixth.
	std::string nine = "一二三四五六七八九";
	ASSERT_EQ(nine.size(), 27u);
	EXPECT_EQ(util::subString(nine), "一二三四五六...");

	// Mixed widths: byte 18 falls inside a character, so the cut moves back.
	std::string mixed = "ab" + std::string("天下无双之剑客") + "xyz";
	ASSERT_EQ(mixed.size(), 26u);
	// The cut falls at 2 + 5 * 3 = 17 bytes, the last character boundary before 18.
	EXPECT_EQ(util::subString(mixed), "ab天下无双之...");

	// The ranged form keeps whole characters and tolerates a far position.
	EXPECT_EQ(util::subString(nine, 1, 6), "一二");
	EXPECT_EQ(util::subString(nine, 3, 100), "二三四五六七八九");
	EXPECT_EQ(util::subString(nine, 24, std::string::npos), "九");
	EXPECT_EQ(util::subString(nine, 27, 3), "");
	EXPECT_EQ(util::subString(nine, 500, 3), "");
	EXPECT_EQ(util::subString("short", 2, 1), "short");
}

TEST(util, StylesByQuality)
{
	EXPECT_EQ(util::GetFrameByQuality(1), "ui/common/pic_cardbox_gray.png");
	EXPECT_EQ(util::GetFrameByQuality(2), "ui/common/pic_cardbox_green.png");
	EXPECT_EQ(util::GetFrameByQuality(3), "ui/common/pic_cardbox_blue.png");
	EXPECT_EQ(util::GetFrameByQuality(0), "ui/common/pic_cardbox_red.png");
	EXPECT_EQ(util::GetFrameByQuality(5), "ui/common/pic_cardbox_red.png");
	EXPECT_EQ(util::GetColorByQuality(1), eng::Color3B(119, 136, 153));
	EXPECT_EQ(util::GetColorByQuality(4), eng::Color3B(255, 0, 255));
	EXPECT_EQ(util::GetColorByQuality(9), eng::Color3B(0, 0, 0));
}

TEST(util, SplitsAtASeparator)
{
	// One leading separator is skipped, and the text needs another one to give any piece: "abc"
	// and ",abc" both give nothing. A trailing separator adds no empty piece, yet empty pieces
	// further in are kept.
	const SplitCase cases[] = {
		{"a,b,c", {"a", "b", "c"}},
		{"a,b,", {"a", "b"}},
		{"a,,b", {"a", "", "b"}},
		{",a,b", {"a", "b"}},
		{",,a", {"", "a"}},
		{"abc", {}},
		{",abc", {}},
		{"abc,", {"abc"}},
		{"", {}},
		{",", {}},
		{"1,龙城,http://127.0.0.1:8642/", {"1", "龙城", "http://127.0.0.1:8642/"}},
	};
	for(const SplitCase &c : cases)
	{
		SCOPED_TRACE(c.text);
		// Old content must be cleared, even when no piece is found.
		std::vector<std::string> out = {"stale"};
		util::StringSplit(c.text, ',', out);
		EXPECT_EQ(out, c.pieces);
	}
}

TEST(util, GivesTheFirstPieceOfARewardList)
{
	struct RewardCase
	{
		const char *text;
		const char *first;
		const char *why;
	};
	const RewardCase cases[] = {
		{"1001|5", "1001", "two pieces give the first"},
		{"3001|1|2", "3001", "the first of many"},
		{"1001", "", "no separator, no piece"},
		{"", "", "an empty text"},
		{"|1001", "", "a leading separator starts nothing"},
		{"|1001|5", "1001", "the piece after a leading separator"},
		{"|5", "", "only a leading separator"},
	};
	for(const RewardCase &c : cases)
	{
		SCOPED_TRACE(c.why);
		EXPECT_EQ(util::GetReward(c.text), c.first);
	}
}

TEST(util, LowersOnlyTheLettersAToZ)
{
	EXPECT_EQ(util::toLowerAscii("Alice-ZOE_09"), "alice-zoe_09");
	// UTF-8 bytes, accented letters included, pass untouched.
	EXPECT_EQ(util::toLowerAscii("\xC3\x89tienne \xE6\x9D\x8E"), "\xC3\x89tienne \xE6\x9D\x8E");
	// The direct neighbours of A to Z and a to z, where a range check off by one would show.
	EXPECT_EQ(util::toLowerAscii("@[`{"), "@[`{");
}

TEST(util, AddsUpToTheTopAndStaysThere)
{
	constexpr uint32_t Top = UINT32_MAX;
	struct SumCase
	{
		uint32_t held;
		uint32_t gained;
		uint32_t sum;
	};
	// In 32 bits Top - 1 plus 2 would wrap to 0, and 3 plus Top to 2.
	const SumCase cases[] = {
		{0, 0, 0},
		{7, 5, 12},
		{Top - 1, 1, Top},
		{Top - 1, 2, Top},
		{Top, 1, Top},
		{3, Top, Top},
		{Top, Top, Top},
	};
	for(const SumCase &c : cases)
		EXPECT_EQ(util::AddCapped(c.held, c.gained), c.sum) << c.held << " + " << c.gained;
}
