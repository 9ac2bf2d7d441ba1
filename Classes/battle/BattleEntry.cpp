/*
 * Converts a fight report and the cards of both sides into the battle's own records, then puts the
 * battle on screen. Start checks its input before it touches anything, builds the three lists,
 * hands them to the battle layer with the result and type, and last clears the panels and swaps
 * the scene. The conversions copy number by number, so the records stay valid whatever happens to
 * the report and the caller's cards. The layer is reached through FightScene's shared instance,
 * which is why an old battle must be detached before the new one is fetched.
 */
#include "Classes/battle/BattleEntry.h"

#include "Classes/battle/FightScene.h"
#include "Classes/core/BattleStart.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/PlayerCard.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "Data.Struct.pb.h"

#include <cstdint>

namespace {

// The report's unsigned fields are kept as the signed numbers playback compares.
int32_t Signed(uint32_t value)
{
	// Values above the signed range come out negative: 4294967295 becomes -1, while 80 stays 80.
	return static_cast<int32_t>(value);
}

FS_SkillInfo ToSkillInfo(const Common::StSkillEffect &effect)
{
	FS_SkillInfo info;
	info.target = Signed(effect.target());
	info.hp = Signed(effect.hp());
	info.event = Signed(effect.event());
	info.bufid = Signed(effect.bufid());
	info.bufp1 = Signed(effect.bufp1());
	info.bufp2 = Signed(effect.bufp2());
	info.bufp3 = Signed(effect.bufp3());
	info.heal = Signed(effect.heal());
	info.damge = Signed(effect.damge());
	info.skillid = Signed(effect.skillid());
	return info;
}

} // namespace

std::vector<FS_FightInfo> BattleEntry::Flatten(const Common::StFightProcess &report)
{
	// Round borders are lost here: rounds of 3 and 2 attacks give one list of 5, which playback
	// walks with a single index. A round without attacks adds nothing.
	std::vector<FS_FightInfo> list;
	for(const Common::StFightRound &round : report.rounds())
		for(const Common::StFightAttack &attack : round.attacks())
		{
			FS_FightInfo info;
			info.attacker = Signed(attack.attacker());
			info.skillid = Signed(attack.skillid());
			info.hp = Signed(attack.hp());
			info.effects.reserve(static_cast<size_t>(attack.targeteffect_size()));
			for(const Common::StSkillEffect &effect : attack.targeteffect())
				info.effects.push_back(ToSkillInfo(effect));
			// The move hands over the effects vector instead of copying it; info is not read
			// again.
			list.push_back(std::move(info));
		}
	return list;
}

FS_CardInfo BattleEntry::ToCardInfo(const Cards &card)
{
	FS_CardInfo info;
	info.idx = Signed(card.idx);
	info.cardid = Signed(card.cardid);
	info.level = Signed(card.level);
	info.quality = Signed(card.quality);
	info.race = Signed(card.race);
	info.place = Signed(card.place);
	info.hp = Signed(card.hp);
	info.atk = Signed(card.atk);
	info.def = Signed(card.def);
	info.gas = Signed(card.gas);
	return info;
}

std::vector<FS_CardInfo> BattleEntry::ToCardInfos(const std::vector<Cards> &cards)
{
	std::vector<FS_CardInfo> infos;
	infos.reserve(cards.size());
	for(const Cards &card : cards)
		infos.push_back(ToCardInfo(card));
	return infos;
}

bool BattleEntry::Start(const BattleStart &start)
{
	// The battle reads the first card of each side from its first frame on.
	if(start.own.empty() || start.enemy.empty() || !start.report)
	{
		eng::log("BattleEntry: fight of type %d refused: %zu own and %zu enemy cards%s", start.type,
			start.own.size(), start.enemy.size(), start.report ? "" : ", no report");
		return false;
	}

	// start is const, so the records are built as locals that can be moved into the layer below.
	std::vector<FS_FightInfo> fights = Flatten(*start.report);
	std::vector<FS_CardInfo> own = ToCardInfos(start.own);
	std::vector<FS_CardInfo> enemy = ToCardInfos(start.enemy);

	// A battle still on screen keeps its own layer and this one gets a new
	// one; a layer no scene holds yet (built this frame) is this battle's.
	if(FightScene::s_fightScene && FightScene::s_fightScene->getParent())
		FightScene::DetachShared();
	FightScene *battle = FightScene::sharedFightScene();
	battle->initBackGround(0);
	battle->initFightInfo(std::move(own), std::move(enemy), std::move(fights));
	battle->initFightResult(start.result);
	battle->initFightType(start.type);
	battle->setStart();

	if(start.withRewards && (start.type == FIGHT_FUBEN || start.type == FIGHT_HUODONG))
	{
		const bool activity = start.type == FIGHT_HUODONG;
		battle->initCheckPointId(start.context.checkPointId);
		// A copy, because start is const and up to two fields are overwritten. For a campaign
		// stage ispassed becomes false even when the context says passed; an activity dungeon
		// takes the context's value.
		fs_fubenReward reward = start.reward;
		reward.ispassed = activity && start.context.passed;
		// An activity dungeon shows the level the player has now.
		if(activity)
			reward.level = static_cast<int>(PlayerCard::GetAttribute()->level);
		battle->initRewardFuBen(std::move(reward));
	}
	if(start.type == FIGHT_JINGJICHANG)
		battle->initJingJiChangRank(start.context.arenaRank, start.context.arenaScore);

	LayerManager::GetInstance()->CleanAllLayer();
	eng::Director::getInstance().replaceScene(FightScene::scene());
	return true;
}
