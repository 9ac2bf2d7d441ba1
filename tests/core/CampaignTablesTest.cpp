#include "Classes/core/LevelConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/PlayLvUpConfig.h"

#include "tests/core/TableFixture.h"

#include <vector>

using CampaignFixture = TableFixture;

TEST_F(CampaignFixture, ChapterChainFindsTheSmallestSuccessor)
{
	UseFixture("tables");
	LevelConfig &chapters = *LevelConfig::GetInstance();
	ASSERT_TRUE(chapters.init());
	// 103 and 104 both follow 102: the smaller id wins.
	const Level *next = chapters.FindItemByLastId(102);
	ASSERT_NE(next, nullptr);
	EXPECT_EQ(next->id, 103);
	ASSERT_NE(chapters.FindItemByLastId(101), nullptr);
	EXPECT_EQ(chapters.FindItemByLastId(101)->name, "碧水潭");
	// 0 gives the first chapter that opens a chain.
	ASSERT_NE(chapters.FindItemByLastId(0), nullptr);
	EXPECT_EQ(chapters.FindItemByLastId(0)->id, 101);
	EXPECT_EQ(chapters.FindItemByLastId(104), nullptr);

	// Chapter numbers are decimal: a leading zero stays base 10, and hex is not read.
	Level first = chapters.FindItem(101);
	EXPECT_EQ(first.starttime, 930);
	EXPECT_EQ(first.endtime, 0);
	EXPECT_EQ(first.map, "map101");
	EXPECT_EQ(chapters.FindItem(1101).normal_id, 101);
	EXPECT_EQ(chapters.FindItem(5).id, 0);

	// The rows of each kind in id order, whatever order the file lists them in.
	const struct
	{
		int32_t type;
		std::vector<int32_t> ids;
	} kinds[] = {{Level::NormalChapter, {101, 102, 103, 104}}, {Level::EliteChapter, {1101}},
		{Level::ActivityDungeon, {}}};
	for(const auto &kind : kinds)
	{
		SCOPED_TRACE(kind.type);
		std::vector<int32_t> ids;
		for(const Level *chapter : chapters.ChaptersOf(kind.type))
			ids.push_back(chapter->id);
		EXPECT_EQ(ids, kind.ids);
	}
}

TEST(LevelTest, OpenHoursIncludeBothEnds)
{
	Level dungeon;
	dungeon.starttime = 930;
	dungeon.endtime = 1800;
	const struct
	{
		int32_t time;
		bool open;
	} cases[] = {{929, false}, {930, true}, {1200, true}, {1800, true}, {1801, false}, {0, false}};
	for(const auto &c : cases)
	{
		SCOPED_TRACE(c.time);
		EXPECT_EQ(dungeon.IsOpenAt(c.time), c.open);
	}
}

TEST_F(CampaignFixture, LevelChainEndsAtTheLastLevel)
{
	UseFixture("tables");
	LevelsItemConfig &levels = *LevelsItemConfig::GetInstance();
	ASSERT_TRUE(levels.init());
	ASSERT_NE(levels.FindItemByLastId(10102), nullptr);
	EXPECT_EQ(levels.FindItemByLastId(10102)->id, 10201);
	EXPECT_EQ(levels.FindItemByLastId(10201), nullptr);

	// Level numbers are base 0: 0x10 is 16 and 010 is 8.
	LevelsItem first = levels.FindItem(10101);
	EXPECT_EQ(first.coin, 16);
	EXPECT_EQ(first.cnum, 8);
	EXPECT_EQ(first.equipitem, "3001|3002");
	EXPECT_EQ(first.goodsitem, "1002");

	// A chapter's levels in id order, whatever chapter the chain runs on to.
	const struct
	{
		uint32_t copyId;
		std::vector<int32_t> ids;
	} chapters[] = {{101, {10101, 10102}}, {102, {10201}}, {103, {}}};
	for(const auto &chapter : chapters)
	{
		SCOPED_TRACE(chapter.copyId);
		std::vector<int32_t> ids;
		for(const LevelsItem *level : levels.LevelsOf(chapter.copyId))
			ids.push_back(level->id);
		EXPECT_EQ(ids, chapter.ids);
	}

	LevelsItem missing = levels.FindItem(1);
	EXPECT_EQ(missing.last_id, 0);
	EXPECT_TRUE(missing.name.empty() && missing.equipitem.empty() && missing.carditem.empty() &&
		missing.goodsitem.empty());
}

TEST_F(CampaignFixture, LevelCurveBeyondTheTableIsZero)
{
	UseFixture("tables");
	ASSERT_TRUE(PlayLvUpConfig::GetInstance()->init());
	EXPECT_EQ(PlayLvUpConfig::GetInstance()->FindItem(1).next_need, 100);
	EXPECT_EQ(PlayLvUpConfig::GetInstance()->FindItem(200).player_lv, 0);
}
