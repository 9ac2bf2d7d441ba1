// One frame of a long battle against the floor of the engine benchmark.

#include "Classes/battle/BattleFeature.h"
#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FightScene.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/battle/GameCard.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/SkillConfig.h"
#include "bench/BaselineStep.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RandomSource.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "Data.Struct.pb.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int Rounds = 30;
constexpr int CardsPerSide = 5;

Cards Card(uint32_t idx, uint32_t place)
{
	Cards card;
	card.idx = idx;
	card.cardid = 2000 + place;
	card.level = 10;
	card.quality = 1 + place % 4;
	card.race = 1 + place % 5;
	card.place = place;
	card.hp = 100000;
	return card;
}

// Thirty rounds in which every card of both sides acts once, in turn: normal
// attacks on the facing card, and every third a skill on the whole other row.
// Nobody falls, so all ten cards play to the end.
Common::StFightProcess Report()
{
	Common::StFightProcess report;
	uint32_t hp[2][CardsPerSide];
	for(auto &side : hp)
		for(uint32_t &value : side)
			value = 100000;
	int turn = 0;
	for(int r = 0; r < Rounds; ++r)
	{
		Common::StFightRound &round = *report.add_rounds();
		for(int i = 0; i < CardsPerSide; ++i)
			for(int side = 0; side < 2; ++side, ++turn)
			{
				Common::StFightAttack &attack = *round.add_attacks();
				attack.set_attacker((side ? 200 : 100) + i + 1);
				const bool skill = turn % 3 == 2;
				attack.set_skillid(skill ? (turn % 2 ? 1002 : 1004) : 1001);
				const int other = 1 - side;
				for(int t = 0; t < CardsPerSide; ++t)
				{
					if(!skill && t != i)
						continue;
					hp[other][t] -= 10;
					Common::StSkillEffect &effect = *attack.add_targeteffect();
					effect.set_target((other ? 200 : 100) + t + 1);
					effect.set_hp(hp[other][t]);
					effect.set_damge(10);
					effect.set_event(1 + turn % 2);
				}
			}
	}
	return report;
}

bool Ended()
{
	FightScene *battle = FightScene::s_fightScene;
	if(!battle || !battle->getSceneLogic() || battle->getSceneLogic()->getState() != FightSceneLogic::StateGameOver)
		return false;
	// The last attack has come to rest as well.
	for(const auto *row : {&battle->getCardLayer()->getPlayerGroup(), &battle->getCardLayer()->getEnemyGroup()})
		for(const auto &card : *row)
			if(card->stateType != GameCard::StateNormal || card->getNumberOfRunningActions() > 0)
				return false;
	return true;
}

// A hub to return to, then a new battle whose scene runs from the next frame.
void StartBattle(const std::vector<Cards> &own, const std::vector<Cards> &enemy, const Common::StFightProcess &report)
{
	eng::Director::getInstance().replaceScene(eng::Scene::create());
	eng::Director::getInstance().step();
	PlayerCard::GetAttribute()->FightInterface(own, enemy, report, 3, 1, 0, Goods(), Cards(), {}, 0, 0, 0, {});
}

// Every frame of the battle from the scene's first to its end, one per
// iteration; the frames between two battles are not timed.
void BM_BattleFrame(benchmark::State &state)
{
	eng::LogCapture quiet;
	eng::FileUtils::getInstance().setSearchRoots(
		{std::string(SOURCE_ROOT) + "/tests/battle/fixtures", std::string(SOURCE_ROOT) + "/resources"});
	eng::Director &director = eng::Director::getInstance();
	director.reset();
	CardsItemConfig::GetInstance()->init();
	SkillConfig::GetInstance()->init();
	eng::RandomSource::getInstance().seed(1);
	NewPlayer::isNewPlayer = false;
	BattleFeature::Link(HubLinks::GetInstance());
	director.runWithScene(eng::Scene::create());

	std::vector<Cards> own, enemy;
	for(uint32_t place = 1; place <= CardsPerSide; ++place)
	{
		own.push_back(Card(100 + place, place));
		enemy.push_back(Card(200 + place, place));
	}
	const Common::StFightProcess report = Report();
	int64_t battles = 0;
	int64_t frames = 0;
	StartBattle(own, enemy, report);
	for(auto _ : state)
	{
		director.step();
		++frames;
		if(Ended())
		{
			state.PauseTiming();
			++battles;
			StartBattle(own, enemy, report);
			state.ResumeTiming();
		}
	}
	state.counters["battles"] = static_cast<double>(battles);
	state.counters["frames_per_battle"] = battles ? static_cast<double>(frames) / static_cast<double>(battles) : 0;
	// What battle after battle leaves held: neither may grow with the count of battles.
	state.counters["audio_calls_kept"] = static_cast<double>(eng::AudioEngine::getInstance().getCalls().size());
	state.counters["live_objects"] = static_cast<double>(eng::Ref::getLiveCount());
	director.reset();
	BattleFeature::Reset();
	HubLinks::Destroy();
	PlayerCard::Destroy();
}
BENCHMARK(BM_BattleFrame)->ComputeStatistics("min", bench::Fastest);

} // namespace

BENCHMARK_MAIN();
