#include "tests/battle/BattleSteps.h"

#include "Classes/core/Cards.h"
#include "Classes/core/PlayerCard.h"

#include "Cmd.CS.pb.h"

#include <vector>

namespace BattleSteps {

void StartFromReport(const Common::MsgFightBeginNotify &fight, int type)
{
	std::vector<Cards> own, enemy;
	for(const Common::StCardInfo &card : fight.mycards())
		own.emplace_back().paseMsg(card);
	for(const Common::StCardInfo &card : fight.dstcards())
		enemy.emplace_back().paseMsg(card);
	PlayerCard &player = *PlayerCard::GetAttribute();
	const int result = static_cast<int>(fight.result());
	if(type == 4)
		player.FightQieCuo(own, enemy, fight.proc(), result, type);
	else
		player.FightInterface(own, enemy, fight.proc(), result, type, 0, Goods(), Cards(), {}, 0, 0, 0, {});
}

} // namespace BattleSteps
