#include "Classes/battle/BattleField.h"

#include "Classes/battle/FightSceneLogic.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/SkillConfig.h"
#include "tests/battle/BattleWorld.h"

#include <string>
#include <vector>

namespace {

// What the console lists of a battle, at known moments of the kept fight
// three_rounds (its log in fixtures/golden says what shows when).
class BattleFieldTest : public BattleWorld
{
protected:
	// Plays on until `seconds` after the recorder started, the clock of the
	// kept log.
	void PlayUntil(double seconds)
	{
		ASSERT_TRUE(recorder->runUntil([&] { return recorder->now() >= seconds - 1e-6; }, seconds + 1));
	}

	static std::string Card(int id) { return CardsItemConfig::GetInstance()->FindCards(id).card_name; }
	static std::string Skill(int id) { return SkillConfig::GetInstance()->FindItem(id).skill_name; }
};

TEST_F(BattleFieldTest, NoBattleShowsNothingAndTheOpeningShowsOnlyItsStage)
{
	EXPECT_FALSE(BattleField::OfRunningScene());
	EXPECT_TRUE(BattleField::ScreenLines().empty());

	Start(Report("three_rounds"));
	PlayUntil(1.0);
	EXPECT_EQ(BattleField::ScreenLines(), std::vector<std::string>({"battle [opening]"}));
}

TEST_F(BattleFieldTest, AnEnemySkillOnThePlayersRowShowsItsHitsAndNumbers)
{
	ASSERT_FALSE(Card(2001).empty()) << "the card table names the player's cards";
	Start(Report("three_rounds"));
	// E202's skill struck the whole player row at 8.900; P103 was left at 0.
	PlayUntil(9.0);
	EXPECT_EQ(BattleField::ScreenLines(), std::vector<std::string>({
		"battle [fight]",
		"  card player 1 \"" + Card(2001) + "\" hp 520/600 bar 87% [hurt]",
		"  card player 2 \"" + Card(2003) + "\" hp 420/500 bar 84% [hurt]",
		"  card player 3 \"" + Card(2002) + "\" hp 0/400 bar 0% [hurt]",
		"  card enemy 1 \"" + Card(2004) + "\" hp 180/300 bar 60% [normal]",
		"  card enemy 2 \"" + Card(2005) + "\" hp 500/500 bar 100% [skill]",
		"  card enemy 3 \"" + Card(2006) + "\" hp 400/400 bar 100% [normal]",
		"  number 80 over player 1",
		"  number 80 over player 2 [style 1]",
		"  number 400 over player 3 [style 2]",
	}));

	// P103's shake ended at 9.083 in its death; it left the row at 9.583.
	PlayUntil(9.2);
	EXPECT_EQ(BattleField::ScreenLines().at(3), "  card player 3 \"" + Card(2002) + "\" hp 0/400 bar 0% [death]");
	PlayUntil(9.6);
	const std::vector<std::string> after = BattleField::ScreenLines();
	ASSERT_EQ(after.size(), 9u) << "two player cards, three enemies, the three numbers";
	EXPECT_EQ(after[2], "  card player 2 \"" + Card(2003) + "\" hp 420/500 bar 84% [normal]");
	EXPECT_EQ(after[6], "  number 80 over player 1") << "a number outlives the card it struck";
	EXPECT_EQ(after[8], "  number 400 over player 3 [style 2]");
}

TEST_F(BattleFieldTest, ASkillsBannerNamesTheSkillAndItsCasterUntilItGoes)
{
	Start(Report("three_rounds"));
	// P102 casts skill 1002 at 10.100; its banner shows from 10.583 to 11.383.
	PlayUntil(11.0);
	std::vector<std::string> lines = BattleField::ScreenLines();
	ASSERT_FALSE(Skill(1002).empty());
	ASSERT_EQ(lines.size(), 7u) << "the stage, five cards, the banner";
	EXPECT_EQ(lines[2], "  card player 2 \"" + Card(2003) + "\" hp 420/500 bar 84% [skill]");
	EXPECT_EQ(lines[6], "  banner \"" + Skill(1002) + "\" of \"" + Card(2003) + "\"");
	PlayUntil(11.4);
	lines = BattleField::ScreenLines();
	EXPECT_EQ(lines.size(), 6u) << "the banner went";

	ASSERT_TRUE(PlayTo(FightSceneLogic::StateGameOver));
	EXPECT_EQ(BattleField::ScreenLines().front(), "battle [over]");
	Leave();
	EXPECT_TRUE(BattleField::ScreenLines().empty());
}

} // namespace
