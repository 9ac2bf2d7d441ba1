/*
 * Loads the card tables from fixture folders and checks the lookups on them: a card by id, the
 * advancement step for a quality and stage, and souls by id. Each test names its folder with
 * UseFixture before init() or initSoul() reads from it. A lookup that finds nothing returns a
 * record of zeros and empty texts, so a miss is recognised by an id of 0.
 */
#include "Classes/core/CardsItemConfig.h"

#include "tests/core/TableFixture.h"

namespace {
using CardsFixture = TableFixture;

struct StageCase
{
	int quality;
	// The stage the card has now, not the one it moves to; an expected id of 0 means that no step
	// fits.
	int stage;
	uint32_t id;
	const char *why;
};
}

TEST_F(CardsFixture, ReadsEveryFieldWithItsConversion)
{
	UseFixture("tables");
	CardsItemConfig &cards = *CardsItemConfig::GetInstance();
	ASSERT_TRUE(cards.init());
	CardsItem card = cards.FindCards(1001);
	EXPECT_EQ(card.card_id, 1001u);
	EXPECT_EQ(card.card_name, "青云剑客");
	EXPECT_EQ(card.race, 2u);
	EXPECT_EQ(card.hp, 820u);
	EXPECT_EQ(card.quality, 3u);
	EXPECT_EQ(card.normal_skill, 101u);
	EXPECT_EQ(card.gifts_skill, 201u);
	EXPECT_EQ(card.icon_small, "head1001");
	EXPECT_EQ(card.des, "剑出青云，一往无前。");
	// Floats are read as unsigned numbers: whole values only.
	EXPECT_FLOAT_EQ(card.crit_pro, 5.0f);
	EXPECT_FLOAT_EQ(card.parry_pro, 10.0f);
	// A float cannot hold 4294967295 exactly: both the loaded value and this literal round to
	// 4294967296, so they compare equal.
	EXPECT_FLOAT_EQ(card.parry_val, 4294967295.0f);
	EXPECT_FLOAT_EQ(card.parry_per, 7.0f);

	CardsItem missing = cards.FindCards(9999);
	EXPECT_EQ(missing.card_id, 0u);
	EXPECT_TRUE(missing.card_name.empty());
	EXPECT_TRUE(missing.icon.empty() && missing.icon_small.empty() && missing.body.empty());
	EXPECT_EQ(missing.hp, 0u);
}

TEST_F(CardsFixture, AdvancementStepFollowsTheStage)
{
	UseFixture("tables");
	ASSERT_TRUE(CardsItemConfig::GetInstance()->init());
	// Below 20 the step looked for is the one to stage + 1, from 20 on the one to the stage
	// itself. So 19 and 20 both find id 9, and -1 looks for stage 0.
	const StageCase cases[] = {
		{2, 3, 3, "next stage, smallest id of two"},
		{3, 3, 5, "quality picks the row"},
		{2, 19, 9, "19 still moves on to 20"},
		{2, 20, 9, "from 20 the own stage again"},
		{2, 25, 0, "no step reaching 25"},
		{2, -1, 11, "a negative stage moves on too"},
		{4, 3, 0, "no step for that quality"},
	};
	for(const StageCase &c : cases)
	{
		SCOPED_TRACE(c.why);
		EXPECT_EQ(CardsItemConfig::GetInstance()->FindSouleStage(c.quality, c.stage).id, c.id);
	}
	JinjieSoul step = CardsItemConfig::GetInstance()->FindSouleStage(2, 3);
	EXPECT_EQ(step.needSoul, 20u);
	EXPECT_EQ(step.hp_add, 40u);
	EXPECT_EQ(CardsItemConfig::GetInstance()->FindJinjieSoul(7).needSoul, 30u);
}

TEST_F(CardsFixture, SoulsLoadApartAndWalkInIdOrder)
{
	UseFixture("tables");
	CardsItemConfig &cards = *CardsItemConfig::GetInstance();
	// init() is not called here: the souls need nothing from the card table.
	ASSERT_TRUE(cards.initSoul());
	std::vector<uint32_t> order;
	for(const auto &entry : cards.GetSouls())
		order.push_back(entry.second.soul_id);
	EXPECT_EQ(order, (std::vector<uint32_t>{2001, 2002}));
	EXPECT_EQ(cards.FindSouls(2002).card_id, 1002u);
	EXPECT_EQ(cards.FindSouls(1).soul_id, 0u);
}

TEST_F(CardsFixture, MissingCardFileSkipsTheStepsButNotTheSouls)
{
	UseFixture("cards_without_cardinfo");
	CardsItemConfig &cards = *CardsItemConfig::GetInstance();
	EXPECT_FALSE(cards.init());
	EXPECT_TRUE(log.contains("can not find CardInfo.xml"));
	EXPECT_TRUE(cards.GetJinjieSouls().empty());
	// The same question gives id 3 with the full tables.
	EXPECT_EQ(cards.FindSouleStage(2, 3).id, 0u);
	EXPECT_TRUE(cards.initSoul());
	EXPECT_EQ(cards.GetSouls().size(), 2u);
}
