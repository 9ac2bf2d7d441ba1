/*
 * Prepares two sides and runs one simulated fight between them. Lineup turns a stored role into
 * cards that carry their worn pieces, and Fight takes two such vectors by value, so renumbering
 * the opponents touches no role.
 */
#include "server/PlayerFight.h"

#include "server/DungeonFight.h"

namespace PlayerFight {

namespace {

// The piece of equipment place `place` the card wears, if any.
const Common::StEquipInfo *WornPiece(const LocalGameWorld::Role &role, const Common::StCardInfo &card, uint32_t place)
{
	// Both idx and cardid have to match, so a bag piece, with 0 in both, fits no card numbered
	// from 1.
	for(const Common::StEquipInfo &piece : role.equips)
		if(piece.place() == place && piece.cardidx() == card.idx() && piece.cardid() == card.cardid())
			return &piece;
	return nullptr;
}

} // namespace

std::vector<Common::StCardInfo> Lineup(const LocalGameWorld::Role &role)
{
	std::vector<Common::StCardInfo> cards = DungeonFight::Formation(role);
	for(Common::StCardInfo &card : cards)
	{
		if(const Common::StEquipInfo *weapon = WornPiece(role, card, 1))
			*card.mutable_weapon() = *weapon;
		if(const Common::StEquipInfo *clothes = WornPiece(role, card, 2))
			*card.mutable_clothes() = *clothes;
		if(const Common::StEquipInfo *adder = WornPiece(role, card, 3))
			*card.mutable_adder() = *adder;
	}
	return cards;
}

Result Fight(LocalGameWorld &world, std::vector<Common::StCardInfo> own, std::vector<Common::StCardInfo> theirs)
{
	Result result;
	result.own = std::move(own);
	result.enemy = std::move(theirs);
	// Has to precede the simulator, which works on these idx values: three opponents get
	// FirstEnemyIdx, then that plus 1 and plus 2.
	for(size_t k = 0; k < result.enemy.size(); ++k)
		result.enemy[k].set_idx(DungeonFight::FirstEnemyIdx + static_cast<uint32_t>(k));
	FightSimulator simulator(world.Random()());
	result.fight = simulator.Fight(result.own, result.enemy);
	return result;
}

} // namespace PlayerFight
