/*
 * Runs fights between small made-up card sides and checks the outcome: who won, how many stars,
 * and the round-by-round report. The same checks hold for a fight of several cards, graded by how
 * many own cards stand, and for a lone card, graded by the health it keeps. One test replays the
 * report blow by blow with its own tally of health, so the report and the result must agree. The
 * seed given to the simulator is the source of chance, which the last test pins down.
 */
#include "server/FightSimulator.h"

#include "Classes/core/SkillConfig.h"
#include "tests/server/ShippedTables.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Builds a card with a fixed defence of 20. The idx has to differ across both sides, since the
// replay below files own and enemy cards in one map; own cards count from 1 and enemies from 11.
Common::StCardInfo Card(uint32_t idx, uint32_t place, uint32_t hp, uint32_t atk, uint32_t skill = 0)
{
	Common::StCardInfo card;
	card.set_idx(idx);
	card.set_place(place);
	card.set_hp(hp);
	card.set_atk(atk);
	card.set_def(20);
	card.set_giftsskill(skill);
	return card;
}

class FightSimulatorTest : public ::testing::Test
{
protected:
	// A fatal failure in SetUp keeps the test body from running, so no fight starts on tables that
	// did not load.
	void SetUp() override { ASSERT_TRUE(tables.isLoaded()); }

	ShippedTables tables;
};

} // namespace

TEST_F(FightSimulatorTest, StarsFollowTheOwnCardsStillStanding)
{
	// With several cards the stars follow the share standing: one of two gives 2, one of three
	// gives 1. Whatever is not won gives 0, and that includes an empty enemy side.
	struct Case
	{
		std::vector<Common::StCardInfo> own;
		std::vector<Common::StCardInfo> enemy;
		bool won;
		uint32_t stars;
		const char *why;
	};
	// The foremost own card (place 1) takes the blows first; one without
	// attack still strikes for 1.
	const Case cases[] = {
		{{Card(1, 1, 5000, 500)}, {Card(11, 1, 100, 30), Card(12, 2, 100, 30), Card(13, 3, 100, 30)}, true, 3,
			"nobody falls"},
		{{Card(1, 1, 1, 0), Card(2, 2, 5000, 500)}, {Card(11, 1, 300, 30)}, true, 2, "half of them stand"},
		{{Card(1, 1, 1, 0), Card(2, 2, 1, 0), Card(3, 3, 5000, 500)}, {Card(11, 1, 2000, 30)}, true, 1,
			"one of three stands"},
		{{Card(1, 1, 100, 30)}, {Card(11, 1, 5000, 500)}, false, 0, "the weaker side loses"},
		{{}, {Card(11, 1, 100, 30)}, false, 0, "no own card"},
		{{Card(1, 1, 100, 30)}, {}, false, 0, "nobody to fight"},
		{{Card(1, 1, 4000000, 0)}, {Card(11, 1, 4000000, 0)}, false, 0, "a fight that outlasts the rounds"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		FightSimulator simulator(7);
		const FightSimulator::Outcome outcome = simulator.Fight(c.own, c.enemy);
		EXPECT_EQ(outcome.won, c.won);
		EXPECT_EQ(outcome.stars, c.stars);
		EXPECT_LE(outcome.report.rounds_size(), FightSimulator::MaxRounds);
	}
}

TEST_F(FightSimulatorTest, AOneCardWinIsGradedByTheHealthItKeeps)
{
	// Neither side's attack gets past the other's defence, so every hit takes
	// exactly 1: the own card strikes first, and the enemy strikes back until
	// it falls, one blow fewer than its health.
	const struct
	{
		// The own card has 9 health. Against 4 it takes three blows and keeps 6, exactly two
		// thirds, for 3 stars; against 5 it keeps 5 and drops to 2. Against 7 it keeps 3, exactly
		// a third, and against 8 only 2. Against 10 the ninth blow fells it before its tenth
		// strike.
		uint32_t enemyHp;
		uint32_t stars;
		const char *why;
	} cases[] = {
		{1, 3, "no blow taken"},
		{4, 3, "two thirds of its health kept"},
		{5, 2, "less than two thirds"},
		{7, 2, "a third kept"},
		{8, 1, "less than a third"},
		{9, 1, "one point kept"},
		{10, 0, "the last blow is the enemy's"},
	};
	for(const auto &c : cases)
	{
		SCOPED_TRACE(c.why);
		const FightSimulator::Outcome outcome = FightSimulator(3).Fight({Card(1, 1, 9, 0)}, {Card(11, 1, c.enemyHp, 0)});
		EXPECT_EQ(outcome.won, c.stars > 0);
		EXPECT_EQ(outcome.stars, c.stars);
	}
}

TEST_F(FightSimulatorTest, ReportReplaysIntoTheOutcome)
{
	// A skill that strikes every foe, on the first card.
	const Skills wide = SkillConfig::GetInstance()->FindItem(201);
	// The skill must reach more than one foe, or the bound on its targets below would say no more
	// than the one for a normal attack.
	ASSERT_GT(wide.num, 1);
	const std::vector<Common::StCardInfo> own = {Card(1, 1, 1500, 120, 201), Card(2, 2, 900, 150)};
	const std::vector<Common::StCardInfo> enemy = {Card(11, 1, 700, 90), Card(12, 2, 700, 90), Card(13, 3, 700, 90)};
	FightSimulator simulator(42);
	const FightSimulator::Outcome outcome = simulator.Fight(own, enemy);
	ASSERT_GT(outcome.report.rounds_size(), 0);

	std::map<uint32_t, uint32_t> hp;
	std::map<uint32_t, bool> ownSide;
	for(const auto &card : own)
		hp[card.idx()] = card.hp(), ownSide[card.idx()] = true;
	for(const auto &card : enemy)
		hp[card.idx()] = card.hp(), ownSide[card.idx()] = false;
	bool skillSeen = false;
	for(const Common::StFightRound &round : outcome.report.rounds())
		for(const Common::StFightAttack &attack : round.attacks())
		{
			// Checked before hp is indexed, because operator[] on a map would quietly add an
			// unknown idx with 0 health.
			ASSERT_EQ(hp.count(attack.attacker()), 1u);
			EXPECT_GT(hp[attack.attacker()], 0u) << "a fallen card does not act";
			EXPECT_EQ(attack.hp(), hp[attack.attacker()]);
			ASSERT_GT(attack.targeteffect_size(), 0);
			if(attack.skillid() == 201)
			{
				skillSeen = true;
				EXPECT_LE(attack.targeteffect_size(), wide.num);
			}
			else
			{
				EXPECT_EQ(attack.skillid(), FightSimulator::NormalAttack);
				EXPECT_EQ(attack.targeteffect_size(), 1);
			}
			for(const Common::StSkillEffect &effect : attack.targeteffect())
			{
				ASSERT_EQ(hp.count(effect.target()), 1u);
				EXPECT_NE(ownSide[effect.target()], ownSide[attack.attacker()]) << "only foes are struck";
				EXPECT_GT(effect.damge(), 0u);
				const uint32_t before = hp[effect.target()];
				EXPECT_GT(before, 0u) << "a fallen card is not struck";
				// The reported health is what is left after the blow, stopping at 0: 30 health
				// under a blow of 50 leaves 0 and does not wrap around.
				EXPECT_EQ(effect.hp(), before > effect.damge() ? before - effect.damge() : 0u);
				hp[effect.target()] = effect.hp();
			}
		}
	// Without this the skill branch above could go unvisited and the test would still pass.
	EXPECT_TRUE(skillSeen);

	size_t ownStanding = 0, enemyStanding = 0;
	for(const auto &entry : hp)
		if(entry.second > 0)
			++(ownSide[entry.first] ? ownStanding : enemyStanding);
	EXPECT_EQ(outcome.won, enemyStanding == 0 && ownStanding > 0);
}

TEST_F(FightSimulatorTest, ASeedGivesTheSameFight)
{
	const std::vector<Common::StCardInfo> own = {Card(1, 1, 900, 180, 201)};
	const std::vector<Common::StCardInfo> enemy = {Card(11, 1, 400, 60), Card(12, 2, 400, 60)};
	const std::string first = FightSimulator(5).Fight(own, enemy).report.SerializeAsString();
	EXPECT_EQ(FightSimulator(5).Fight(own, enemy).report.SerializeAsString(), first);
	bool differs = false;
	// Another seed may happen to roll the same fight, so one difference among the ten seeds 6 to
	// 15 is enough.
	for(uint32_t seed = 6; seed < 16 && !differs; ++seed)
		differs = FightSimulator(seed).Fight(own, enemy).report.SerializeAsString() != first;
	EXPECT_TRUE(differs) << "the seed decides the rolls";
}
