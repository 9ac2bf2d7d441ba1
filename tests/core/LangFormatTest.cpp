/*
 * Checks how language texts with printf-style conversions are filled from typed arguments, where a
 * mismatch is logged and the text still comes out. Format does the filling, and Lang first looks
 * the text up by key in LanguageConfig. Conversions and KindsOf describe a text and a list of
 * argument types in the same letters, so the two can be compared.
 */
#include "Classes/core/LangFormat.h"

#include "Classes/core/LanguageConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FormatCase
{
	std::string text;
	std::vector<LangFormat::Arg> args;
	std::string filled;
	bool logged;
	// Names the case in a failure; it takes no part in the check.
	const char *why;
};

std::string Fill(const FormatCase &c)
{
	// The formatter takes a braced list; hand it the case's arguments one by one.
	switch(c.args.size())
	{
	case 0:
		return LangFormat::Format(c.text, {});
	case 1:
		return LangFormat::Format(c.text, {c.args[0]});
	case 2:
		return LangFormat::Format(c.text, {c.args[0], c.args[1]});
	// Takes exactly three arguments; a case with more needs a branch of its own.
	default:
		return LangFormat::Format(c.text, {c.args[0], c.args[1], c.args[2]});
	}
}

} // namespace

TEST(LangFormat, FillsOnlyTheConversionsItIsGiven)
{
	// A conversion that is not filled uses up no argument: in "%x/%d" with 5, "%x" is copied as
	// written and the 5 goes to "%d", giving "%x/5". 4294967295 is the largest 32-bit unsigned
	// number and must not come out as -1.
	const FormatCase cases[] = {
		{"恭喜您从%d级升到了%d级！", {4, 5}, "恭喜您从4级升到了5级！", false, "two signed numbers"},
		{"%i/%i", {-3, 120}, "-3/120", false, "%i is a signed number too"},
		{"获得道具：%s×%u，铜钱%u", {"剑", 3u, 4294967295u}, "获得道具：剑×3，铜钱4294967295", false,
			"a name, then unsigned numbers"},
		{"%d%%", {6}, "6%", false, "%% is a percent sign"},
		{"%%d", {}, "%d", false, "a percent sign before a letter is no conversion"},
		{"%s", {"%d"}, "%d", false, "a filled name is not read again"},
		{"", {}, "", false, "the empty text"},
		{"no numbers", {}, "no numbers", false, "a text without conversions"},
		{"%d and %d", {1}, "1 and %d", true, "too few arguments leave the rest as written"},
		{"%d", {1, 2}, "1", true, "arguments left over are dropped"},
		{"%s级", {7}, "7级", true, "a number for a name is shown, and logged"},
		{"%u", {-1}, "-1", true, "a signed number for %u keeps its sign"},
		{"%x/%d", {5}, "%x/5", true, "other conversions are never filled"},
		{"%5d", {5}, "%5d", true, "nor widths and flags"},
		{"%n%s", {"a"}, "%na", true, "nor %n, which printf would write through"},
		{"50%", {}, "50%", true, "a lone percent sign at the end"},
	};
	for(const FormatCase &c : cases)
	{
		SCOPED_TRACE(c.why);
		eng::LogCapture log;
		EXPECT_EQ(Fill(c), c.filled);
		EXPECT_EQ(!log.lines().empty(), c.logged);
		if(c.logged)
		{
			// The log line quotes the text, so the faulty entry can be found in the language file.
			EXPECT_TRUE(log.contains(c.text));
		}
	}
}

TEST(LangFormat, ConversionsNameEachKindInOrder)
{
	// One letter per conversion: d signed, u unsigned, s text, ? for what is never filled. "%%"
	// gives none, so "%%%d" is a percent sign followed by one d.
	const std::pair<const char *, const char *> cases[] = {
		{"%d/%i", "dd"}, {"%s×%u", "su"}, {"100%%", ""}, {"%x%f", "??"}, {"%-3d", "?"}, {"%", "?"}, {"%%%d", "d"},
	};
	for(const auto &c : cases)
	{
		SCOPED_TRACE(c.first);
		EXPECT_EQ(LangFormat::Conversions(c.first), c.second);
	}
	// Width does not matter, only the sign: long counts as d and unsigned short as u.
	EXPECT_EQ((LangFormat::KindsOf<int32_t, uint32_t, std::string, long, unsigned short>()), "dusdu");
}

// The language text of a key, filled: what a panel shows.
TEST(LangFormat, LangLooksTheKeyUpAndLogsAMissingText)
{
	// Search roots are shared by the process, so they are put back at the end.
	const std::vector<std::string> savedRoots = eng::FileUtils::getInstance().getSearchRoots();
	eng::FileUtils::getInstance().setSearchRoots({std::string(SOURCE_ROOT) + "/resources"});
	// Drops any language an earlier test loaded, so that init starts afresh.
	LanguageConfig::Destroy();
	ASSERT_TRUE(LanguageConfig::GetInstance()->init("zh-cn"));
	{
		eng::LogCapture log;
		EXPECT_EQ(LangFormat::Lang(LangFormat::LevelsUp, 4, 5), "恭喜您从4级升到了5级！");
		EXPECT_EQ(LangFormat::Lang(LangFormat::GetGoods, std::string("强化石"), 2u, 300u), "获得道具：强化石×2，铜钱300");
		EXPECT_TRUE(log.lines().empty());
	}

	// Without a language file the key itself shows, and the mismatch is logged
	// under the key.
	LanguageConfig::Destroy();
	{
		eng::LogCapture log;
		// The key stands in for the text and has no conversions, so both numbers are left over and
		// that is logged.
		EXPECT_EQ(LangFormat::Lang(LangFormat::LevelsUp, 4, 5), "LEVELS_UP");
		EXPECT_TRUE(log.contains("LEVELS_UP"));
	}
	eng::FileUtils::getInstance().setSearchRoots(savedRoots);
}

TEST(LangFormat, EveryFilledTextIsListedWithItsKinds)
{
	const std::vector<LangFormat::Entry> &texts = LangFormat::FormattedTexts();
	std::vector<std::string> keys;
	for(const LangFormat::Entry &entry : texts)
	{
		SCOPED_TRACE(entry.key);
		EXPECT_EQ(entry.conversions.find('?'), std::string::npos) << "every argument has a kind a text can take";
		keys.push_back(entry.key);
	}
	// The hub's level-up text is one of them, with its two signed numbers.
	auto levelsUp = std::find(keys.begin(), keys.end(), std::string(LangFormat::LevelsUp.key));
	// Stops here when the key is absent, since the index taken next would lie past the end.
	ASSERT_NE(levelsUp, keys.end());
	// Has to come before the sort: positions in keys match those in texts only while both are in
	// the same order.
	EXPECT_EQ(texts[levelsUp - keys.begin()].conversions, "dd");
	std::sort(keys.begin(), keys.end());
	// After sorting, equal keys stand side by side, so finding no equal neighbours proves there
	// are no duplicates.
	EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "a key is listed once";
}
