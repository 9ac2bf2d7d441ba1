#include "Classes/battle/FightSceneLogic.h"
#include "engine/platform/RandomSource.h"
#include "engine/scene/Director.h"
#include "tests/battle/BattleWorld.h"
#include "tests/battle/GoldenLog.h"

namespace {

// Each report, played from its start to the battle's end (or a skip), gives
// the event log kept in fixtures/golden/<name>.log, line for line.
struct Golden
{
	const char *name;
	const char *report;
	// Seconds after the start at which the player touches the skip; 0: never.
	double skipAt;
	const char *what;
};

const Golden Goldens[] = {
	{"two_rounds", "two_rounds", 0, "the attacks of both rounds in report order, each after the last came to rest"},
	{"five_cards", "five_cards", 0, "the rows sorted by place, the fly-in delays by place, the enemy row in place"},
	{"unknown_attacker", "unknown_attacker", 0, "attackers on neither side are passed over without a pause"},
	{"empty", "empty", 0, "an empty list ends half a second after the fight starts"},
	{"skip_in_fight", "two_rounds", 7.0, "the skip during an attack ends the fight; the attack finishes its run"},
};

using BattleGoldenTest = BattleWorld;

TEST_F(BattleGoldenTest, ReportsPlayAsTheirLogsSay)
{
	for(const Golden &golden : Goldens)
	{
		SCOPED_TRACE(std::string(golden.name) + ": " + golden.what);
		eng::RandomSource::getInstance().seed(1);
		recorder = std::make_unique<BattleRecorder>();
		Start(Report(golden.report));
		if(golden.skipAt > 0)
		{
			recorder->stepSeconds(golden.skipAt);
			recorder->note("touch on the skip");
			TouchSkip();
		}
		ASSERT_TRUE(PlayTo(FightSceneLogic::StateGameOver));
		// Whatever is still moving comes to rest.
		recorder->stepSeconds(2);
		EXPECT_EQ(recorder->text(), GoldenLog::Kept(golden.name, recorder->text()));
		Leave();
	}
}

} // namespace
