/*
 * Builds both sides' cards in the order of the message and passes them on with its report and
 * result; the type alone decides which entry of the player model receives them.
 */
#include "tests/battle/BattleSteps.h"

#include "Classes/core/Cards.h"
#include "Classes/core/PlayerCard.h"

#include "Cmd.CS.pb.h"

namespace BattleSteps {

void StartFromReport(const Common::MsgFightBeginNotify &fight, int type, const fs_fubenReward &rewards,
	BattleStart::Context context)
{
	std::vector<Cards> own, enemy;
	for(const Common::StCardInfo &card : fight.mycards())
		own.emplace_back().paseMsg(card);
	for(const Common::StCardInfo &card : fight.dstcards())
		enemy.emplace_back().paseMsg(card);
	PlayerCard &player = *PlayerCard::GetAttribute();
	const int result = static_cast<int>(fight.result());
	// One branch runs, so the context is moved from once. Type 4 leaves the rewards argument
	// unused.
	if(type == 4)
		player.FightQieCuo(own, enemy, fight.proc(), result, type, std::move(context));
	else
		player.FightInterface(own, enemy, fight.proc(), result, type, rewards.soulitem, rewards.equipitem,
			rewards.carditem, rewards.goodsitem, rewards.level, rewards.exp, rewards.energy, rewards.uplevelCard,
			std::move(context));
}

} // namespace BattleSteps
