#pragma once

#include "server/FightSimulator.h"
#include "server/LocalGameWorld.h"

#include <cstdint>
#include <vector>

// What the fights between players share, the arena's challenges and the
// spars: a player's line-up as others see it, and one line-up fighting
// another, computed as the campaign's fights are (a role's strength is its
// base values' fighting, RoleItems::UpdateFighting). Nothing
// is granted or charged here; each command does that itself.
namespace PlayerFight {

// The role's formation by place, each card with the pieces it wears.
std::vector<Common::StCardInfo> Lineup(const LocalGameWorld::Role &role);

struct Result
{
	FightSimulator::Outcome fight;
	std::vector<Common::StCardInfo> own;
	// The opponent's cards as the report names them.
	std::vector<Common::StCardInfo> enemy;
};

// `own` attacks `theirs`; both must hold a card. The opponent's cards take
// idx values of their own (from DungeonFight::FirstEnemyIdx), since two
// players' cards may share an idx and the report tells cards apart by it.
Result Fight(LocalGameWorld &world, std::vector<Common::StCardInfo> own, std::vector<Common::StCardInfo> theirs);

// Copies a fight into the arena's or the spar's reply, which name its
// fields alike: both sides, the stars (0 lost) and the report.
template <class Reply>
void Fill(Reply &reply, const Result &result)
{
	for(const Common::StCardInfo &card : result.own)
		*reply.add_mycards() = card;
	for(const Common::StCardInfo &card : result.enemy)
		*reply.add_dstcards() = card;
	reply.set_result(result.fight.stars);
	*reply.mutable_proc() = result.fight.report;
}

} // namespace PlayerFight
