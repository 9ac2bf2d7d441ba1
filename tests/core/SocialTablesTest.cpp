/*
 * Loads the shop, recharge, event, arena and general-value tables from small fixture folders and
 * checks what their lookups return. TableFixture resets the game state around each test, so a test
 * first picks a folder with UseFixture, then calls the table's init, and only then looks rows up.
 * Lookups of ids that have no row return a record with zero numbers and empty texts rather than
 * failing.
 */
#include "Classes/core/ActivityConfigs.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/RechargeConfig.h"
#include "Classes/core/StoreItemConfig.h"
#include "Classes/core/XianZhanConfig.h"
#include "Classes/core/util.h"

#include "tests/core/TableFixture.h"

using ShopFixture = TableFixture;

TEST_F(ShopFixture, PricesAreWholeFloats)
{
	UseFixture("tables");
	ASSERT_TRUE(StoreItemConfig::GetInstance()->init());
	ASSERT_TRUE(RechargeConfig::GetInstance()->init());
	StoreItem stone = StoreItemConfig::GetInstance()->FindStoreItem(2);
	EXPECT_FLOAT_EQ(stone.gold, 150.0f);
	EXPECT_EQ(stone.item_id, 1002u);
	EXPECT_EQ(stone.num, 10u);
	EXPECT_EQ(StoreItemConfig::GetInstance()->FindStoreItem(3).id, 0u);
	EXPECT_EQ(StoreItemConfig::GetInstance()->GetItems().begin()->first, 1u);

	EXPECT_FLOAT_EQ(RechargeConfig::GetInstance()->FindItem(1).rmb, 6.0f);
	// An int read as unsigned before it becomes a float.
	EXPECT_FLOAT_EQ(RechargeConfig::GetInstance()->FindItem(2).rmb, 4294967295.0f);
}

TEST_F(ShopFixture, VipCostBeyondTheFileIsZero)
{
	UseFixture("tables");
	// The VIP costs have a loader of their own; this test never calls init().
	ASSERT_TRUE(RechargeConfig::GetInstance()->vipinit());
	EXPECT_EQ(RechargeConfig::GetInstance()->FindCost(2).cost, 100);
	EXPECT_EQ(RechargeConfig::GetInstance()->FindCost(3).vip, 0);
}

TEST_F(ShopFixture, EventsReadDecimalAndAbsentOnesAreEmpty)
{
	UseFixture("tables");
	ASSERT_TRUE(ActivityConfigs::GetInstance()->init());
	ActivityItems gift = ActivityConfigs::GetInstance()->FindItem(ActivityConfigs::FirstRechargeId);
	// The list stays one raw string here; splitting at '|' and ':' is left to whoever uses it.
	EXPECT_EQ(gift.item, "1001|5:1002|10");
	EXPECT_EQ(gift.carditem, 1001);
	EXPECT_EQ(ActivityConfigs::GetInstance()->FindItem(1).tiaojian, 10);
	ActivityItems missing = ActivityConfigs::GetInstance()->FindItem(2);
	EXPECT_EQ(missing.id, 0);
	EXPECT_TRUE(missing.item.empty());
}

TEST_F(ShopFixture, ArenaRewardsNeedTheScoreRules)
{
	UseFixture("tables");
	XianZhanConfig &arena = *XianZhanConfig::GetInstance();
	ASSERT_TRUE(arena.init());
	EXPECT_EQ(arena.FindReward(1).title, "天下第一");
	EXPECT_EQ(arena.FindItem(2).rank_max, 100);
	EXPECT_EQ(arena.FindItem(3).id, 0);
	EXPECT_TRUE(arena.FindItem(3).des.empty());

	// The arena reference is used again after this call, so the test relies on Destroy() emptying
	// the instance and leaving the object in place.
	XianZhanConfig::Destroy();
	UseFixture("arena_without_rules");
	// init() fills the rewards as well as the rules, as the lookups above show, and without the
	// rules it leaves neither.
	EXPECT_FALSE(arena.init());
	EXPECT_TRUE(arena.GetRewards().empty());
	EXPECT_EQ(arena.FindReward(1).id, 0);
	EXPECT_TRUE(arena.FindReward(1).title.empty());
}

// A band runs from rank_max, its best rank, down to rank_min; a band that
// holds the rank wins wherever it stands, the fallback only past rank 8000.
TEST_F(ShopFixture, TheDailyScoreIsTheBandThatHoldsTheRank)
{
	struct Case
	{
		const char *fixture;
		uint32_t rank;
		// Empty when no band holds the rank and the fallback does not apply: 500 and 8000 give
		// nothing, 8001 gives 100. Where a band covers 9000 the score is 5, not 100.
		std::optional<int32_t> score;
	} cases[] = {
		{"score_bands", 1, 50},
		{"score_bands", 5, 50},
		{"score_bands", 10, 50},
		{"score_bands", 11, 30},
		{"score_bands", 50, 30},
		{"score_bands", 500, std::nullopt},
		{"score_bands", 8000, std::nullopt},
		{"score_bands", 8001, 100},
		{"score_bands", 9000, 100},
		{"score_bands_covering_last", 9000, 5},
		{"score_bands_covering_last", 10001, 100},
		{"score_bands_covering_first", 9000, 5},
		{"score_bands_covering_first", 5, 50},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(std::string(c.fixture) + " " + std::to_string(c.rank));
		// Clears the previous case's rows before the next folder is loaded, so a score can only
		// come from the fixture named in the trace.
		XianZhanConfig::Destroy();
		UseFixture(c.fixture);
		ASSERT_TRUE(XianZhanConfig::GetInstance()->init());
		EXPECT_EQ(XianZhanConfig::GetInstance()->DailyScore(c.rank), c.score);
	}
}

TEST_F(ShopFixture, GeneralValuesGiveVersionAndFormationLevels)
{
	UseFixture("tables");
	ASSERT_TRUE(GameConfig::GetInstance()->init());
	EXPECT_EQ(GameConfig::GetInstance()->Findvalue(GameConfig::VersionId).value, "1.0.3");

	// "5:2|10:3": a level-7 player has reached place 2's level only.
	std::vector<std::string> pairs, pair, opened;
	util::StringSplit(GameConfig::GetInstance()->Findvalue(GameConfig::FormationUnlockId).value, '|', pairs);
	for(const std::string &entry : pairs)
	{
		util::StringSplit(entry, ':', pair);
		// The vector is reused for each entry, so a size of 2 on the second round also shows that
		// StringSplit replaces old contents instead of appending.
		ASSERT_EQ(pair.size(), 2u);
		// Compared as numbers: 5 <= 7 lets "2" in, 10 <= 7 fails and keeps "3" out. As text, "10"
		// would sort before "7".
		if(util::toInt(pair[0]) <= 7)
			opened.push_back(pair[1]);
	}
	EXPECT_EQ(opened, std::vector<std::string>{"2"});

	gameConfig missing = GameConfig::GetInstance()->Findvalue(1);
	EXPECT_EQ(missing.id, 0);
	EXPECT_TRUE(missing.key.empty() && missing.value.empty() && missing.type.empty() && missing.des.empty());
}
