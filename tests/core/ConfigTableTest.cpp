/*
 * Checks the loading rules that the configuration tables share, mostly through the small player
 * level table. The first tests cover files that fail to load or hold no rows, and how rows,
 * repeated keys and odd numbers are read. Another runs the load functions against a folder without
 * their files and compares the complete log. The last uses XMLManager directly, for the path it
 * remembers and the document it hands out.
 */
#include "Classes/core/ConfigTable.h"

#include "Classes/core/ActivityConfigs.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/LevelConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/PlayLvUpConfig.h"
#include "Classes/core/RechargeConfig.h"
#include "Classes/core/SkillConfig.h"
#include "Classes/core/StoreItemConfig.h"
#include "Classes/core/UpEquipConfig.h"
#include "Classes/core/XMLManager.h"
#include "Classes/core/XianZhanConfig.h"
#include "tests/core/TableFixture.h"

#include <tinyxml2.h>

#include <functional>

namespace {
using LoaderFixture = TableFixture;

struct LoaderCase
{
	const char *fixture;
	bool result;
	// Separate from the message below it: a file can load and still have no root element.
	bool loadMessage;
	bool noRootMessage;
	const char *why;
};

struct NoRootCase
{
	const char *file;
	std::function<bool()> init;
	// Null for a table that logs the load failure and nothing more.
	const char *message;
};

// Compared letter by letter, without a space before the quoted name; the equipment table's message
// has that space and is therefore written out in its case.
const char *kConfigRoot = "not find first child element, element name:'config'";
}

TEST_F(LoaderFixture, FailuresLeaveTheTableEmpty)
{
	// A missing or malformed file logs both messages, a file without a root only the second. A
	// root without rows is no failure: init() returns true and the table is simply empty.
	const LoaderCase cases[] = {
		{"loader/missing", false, true, true, "missing file"},
		{"loader/malformed", false, true, true, "malformed file"},
		{"loader/noroot", false, false, true, "no root element"},
		{"loader/norows", true, false, false, "root without rows"},
	};
	for(const LoaderCase &c : cases)
	{
		SCOPED_TRACE(c.why);
		// Starts each case with a new table, so rows or results of an earlier one cannot leak in.
		PlayLvUpConfig::Destroy();
		log.clear();
		UseFixture(c.fixture);
		EXPECT_EQ(PlayLvUpConfig::GetInstance()->init(), c.result);
		EXPECT_TRUE(PlayLvUpConfig::GetInstance()->GetItems().empty());
		EXPECT_EQ(PlayLvUpConfig::GetInstance()->FindItem(1).player_lv, 0);
		// The text stops before the error code, which may differ between a missing and a malformed
		// file.
		EXPECT_EQ(log.contains("load xml faild xmlfile = " + FixtureRoot(c.fixture) + "/config/playerLvUP.xml errcode = "),
			c.loadMessage);
		EXPECT_EQ(log.contains(kConfigRoot), c.noRootMessage);
		// Adds the flags up as 0 or 1, giving 2, 2, 1 and 0 lines for the four cases, so an extra
		// message is noticed too.
		EXPECT_EQ(log.lines().size(), size_t(c.loadMessage) + size_t(c.noRootMessage));
	}
}

TEST_F(LoaderFixture, ReadsRowsByTheLoaderRules)
{
	UseFixture("tables");
	PlayLvUpConfig &table = *PlayLvUpConfig::GetInstance();
	ASSERT_TRUE(table.init());
	EXPECT_TRUE(log.lines().empty());

	// The element before the first row is ignored; an odd-named one after it is a row.
	EXPECT_EQ(table.FindItem(99).player_lv, 0);
	EXPECT_EQ(table.FindItem(3).next_need, 31);
	// The first row of a key wins, and 010 is octal.
	EXPECT_EQ(table.FindItem(2).next_need, 8);
	// Missing and non-numeric attributes read as 0.
	EXPECT_EQ(table.FindItem(4).player_lv, 4);
	// A lookup cannot tell an absent value from a real 0; only the key shows that the row exists.
	EXPECT_EQ(table.FindItem(4).next_need, 0);
	EXPECT_EQ(table.FindItem(5).next_need, 0);
	EXPECT_EQ(table.GetItems().size(), 5u);

	// A second run adds only new keys.
	ASSERT_TRUE(table.init());
	EXPECT_EQ(table.GetItems().size(), 5u);
	EXPECT_EQ(table.FindItem(2).next_need, 8);
}

TEST_F(LoaderFixture, EveryTableLogsItsOwnNoRootMessage)
{
	// These two tables load several files through separate functions, so the cases below share one
	// reference to each.
	CardsItemConfig &cards = *CardsItemConfig::GetInstance();
	RechargeConfig &recharge = *RechargeConfig::GetInstance();
	// The functions are only stored here and run in the loop, after the fixture folder has been
	// chosen.
	const NoRootCase cases[] = {
		{"CardInfo.xml", [&] { return cards.init(); }, "can not find CardInfo.xml"},
		{"stageLvUp.xml", [&] { return cards.initJinjieSoul(); }, nullptr},
		{"soulInfo.xml", [&] { return cards.initSoul(); }, nullptr},
		{"skill.xml", [] { return SkillConfig::GetInstance()->init(); }, kConfigRoot},
		{"item.xml", [] { return CailiaoItemsConfig::GetInstance()->init(); }, kConfigRoot},
		{"equip.xml", [] { return GoodsItemsConfig::GetInstance()->init(); },
			"not find first child element, element name: 'config'"},
		{"upequip.xml", [] { return UpEquipConfig::GetInstance()->init(); }, kConfigRoot},
		{"copy.xml", [] { return LevelConfig::GetInstance()->init(); }, kConfigRoot},
		{"level.xml", [] { return LevelsItemConfig::GetInstance()->init(); }, kConfigRoot},
		{"playerLvUP.xml", [] { return PlayLvUpConfig::GetInstance()->init(); }, kConfigRoot},
		{"shopItem.xml", [] { return StoreItemConfig::GetInstance()->init(); }, "can not find shopItem.xml"},
		{"recharge.xml", [&] { return recharge.init(); }, kConfigRoot},
		{"VIPcost.xml", [&] { return recharge.vipinit(); }, kConfigRoot},
		{"huodong.xml", [] { return ActivityConfigs::GetInstance()->init(); }, kConfigRoot},
		{"scoreRule.xml", [] { return XianZhanConfig::GetInstance()->init(); }, kConfigRoot},
		{"firstRank.xml", [] { return XianZhanConfig::GetInstance()->initReward(); }, kConfigRoot},
		{"gameConfig.xml", [] { return GameConfig::GetInstance()->init(); }, kConfigRoot},
	};
	UseFixture("loader/missing");
	for(const NoRootCase &c : cases)
	{
		SCOPED_TRACE(c.file);
		// The whole log is compared below, so lines from the previous table must be gone.
		log.clear();
		EXPECT_FALSE(c.init());
		// The load failure comes first and names the full path; the table's own message, where
		// there is one, follows it.
		std::vector<std::string> expected = {
			"load xml faild xmlfile = " + FixtureRoot("loader/missing") + "/config/" + c.file + " errcode = 13"};
		if(c.message)
			expected.push_back(c.message);
		EXPECT_EQ(log.lines(), expected);
	}
}

TEST_F(LoaderFixture, ManagerKeepsThePathAndOwnsTheDocument)
{
	UseFixture("tables");
	XMLManager manager;
	// The document stays the manager's: the test reads it without deleting it and does not touch
	// it again after the next Init().
	tinyxml2::XMLDocument *document = manager.Init("skill.xml", "config");
	ASSERT_NE(document, nullptr);
	EXPECT_EQ(manager.GetPath(), FixtureRoot("tables") + "/config/skill.xml");
	EXPECT_STREQ(document->RootElement()->Name(), "config");

	UseFixture("loader/malformed");
	EXPECT_EQ(manager.Init("playerLvUP.xml", "config"), nullptr);
	// The path is updated even though loading failed, so after a failure it names the file that
	// was tried last.
	EXPECT_EQ(manager.GetPath(), FixtureRoot("loader/malformed") + "/config/playerLvUP.xml");
	EXPECT_TRUE(log.contains("errcode = "));
}
