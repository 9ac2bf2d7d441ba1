/*
 * Pins down how LevelInfo keeps one result for a level, whether it comes through addLevel or in a
 * server record read by paseMsg. Both paths follow the same rules: a repeated level overwrites its
 * entry in place, a new one goes last, and a result above 3 is held as 3. Listed turns the entries
 * into plain pairs, so order and values are compared in one step. FindLevel is then checked on a
 * list written by hand.
 */
#include "Classes/core/LevelInfo.h"

#include <gtest/gtest.h>

#include "Data.Struct.pb.h"

#include <utility>
#include <vector>

namespace {
struct AddCase
{
	Levels added;
	std::vector<std::pair<uint32_t, uint32_t>> expected;
	const char *why;
};

std::vector<std::pair<uint32_t, uint32_t>> Listed(const LevelInfo &info)
{
	std::vector<std::pair<uint32_t, uint32_t>> out;
	for(const Levels &level : info.levels)
		out.emplace_back(level.levelid, level.result);
	return out;
}
}

TEST(LevelInfo, AddLevelReplacesTheHeldResultOrAppends)
{
	const AddCase cases[] = {
		{{102, 3}, {{101, 2}, {102, 3}, {103, 0}}, "more stars"},
		{{101, 1}, {{101, 1}, {102, 1}, {103, 0}}, "fewer stars replace too"},
		{{102, 0}, {{101, 2}, {102, 0}, {103, 0}}, "even 0 replaces"},
		{{104, 0}, {{101, 2}, {102, 1}, {103, 0}, {104, 0}}, "a new level goes last"},
		{{100, 2}, {{101, 2}, {102, 1}, {103, 0}, {100, 2}}, "order added, not id order"},
		{{102, 4}, {{101, 2}, {102, 3}, {103, 0}}, "more than three stars are three"},
		{{104, 4294967295u}, {{101, 2}, {102, 1}, {103, 0}, {104, 3}}, "also on a new level"},
	};
	for(const AddCase &c : cases)
	{
		SCOPED_TRACE(c.why);
		// A fresh list for each case, as addLevel changes it and the expected lists all start from
		// the same three levels.
		LevelInfo info;
		info.levels = {{101, 2}, {102, 1}, {103, 0}};
		info.addLevel(c.added);
		EXPECT_EQ(Listed(info), c.expected);
	}
}

TEST(LevelInfo, FromTheServerRecordALevelListedTwiceKeepsOneEntry)
{
	Common::StCopyInfo msg;
	msg.set_copyid(2);
	msg.set_finished(1);
	// 201 comes twice, so its later 2 replaces the 3 but keeps the first place; the 7 for 203 is
	// cut to 3.
	for(auto [id, stars] : std::vector<std::pair<uint32_t, uint32_t>>{{201, 3}, {202, 1}, {201, 2}, {203, 7}})
	{
		Common::StCopyLevelInfo *level = msg.add_levels();
		level->set_levelid(id);
		level->set_result(stars);
	}
	LevelInfo info;
	info.paseMsg(msg);
	EXPECT_EQ(info.copyid, 2u);
	EXPECT_EQ(info.finished, 1u);
	EXPECT_EQ(Listed(info), (std::vector<std::pair<uint32_t, uint32_t>>{{201, 2}, {202, 1}, {203, 3}}));
}

TEST(LevelInfo, FindLevelGivesTheFirstEntryOfALevel)
{
	LevelInfo info;
	// Assigned directly, since addLevel would not let 101 be listed twice.
	info.levels = {{101, 2}, {102, 0}, {101, 3}};
	const Levels *found = info.FindLevel(101);
	ASSERT_NE(found, nullptr);
	EXPECT_EQ(found, &info.levels[0]) << "the entry addLevel would change";
	EXPECT_EQ(found->result, 2u);
	ASSERT_NE(info.FindLevel(102), nullptr);
	EXPECT_EQ(info.FindLevel(102)->result, 0u) << "a level just unlocked is listed";
	EXPECT_EQ(info.FindLevel(103), nullptr);
	EXPECT_EQ(LevelInfo().FindLevel(101), nullptr);
}
