#pragma once

#include "server/FightSimulator.h"
#include "server/LocalGameWorld.h"

#include <cstdint>
#include <vector>

struct LevelsItem;

// What every dungeon fight of the local world shares, the campaign's and
// the activity dungeons': the role's formation against the level's enemies
// (built from the level table), the energy it costs, and on a win the
// experience, coins, souls and drops the level gives. The reply messages
// differ, and so do the charges (the campaign charges a win only), so each
// command charges the energy itself and copies the result into its reply.
namespace DungeonFight {

// Enemy cards are this share, in per cent, of a card of the same kind and
// level, so a new role's one card can win the first levels.
constexpr uint32_t EnemyStrength = 35;
constexpr uint32_t MaxEnemies = 5;
// Enemy cards take idx values from here up: above any card a role holds.
constexpr uint32_t FirstEnemyIdx = 900001;
// Chances, in per cent, of a piece of equipment and of a card among the
// drops of a win; a material always drops.
constexpr uint32_t EquipmentChance = 30;
constexpr uint32_t CardChance = 10;
constexpr uint32_t PlayerLevelCap = 100;

// Adds `gained` to a level and experience pair on the player-level curve,
// up to level `cap`; true when a level was gained. A level the curve lacks
// (or one needing nothing) is the top.
bool GainExperience(uint32_t &level, uint32_t &exp, uint32_t gained, uint32_t cap);

// The cards of the role's formation (a place other than 0), by place.
std::vector<Common::StCardInfo> Formation(const LocalGameWorld::Role &role);
// The level's enemies: `cnum` cards (1 to 5) of kinds picked from the card
// table by the level's id, at the level's `lv`.
std::vector<Common::StCardInfo> Enemies(const LevelsItem &level);

// One fight and its rewards.
struct Result
{
	FightSimulator::Outcome fight;
	std::vector<Common::StCardInfo> own;
	std::vector<Common::StCardInfo> enemies;
	// The drops of a win; each present only when it dropped.
	bool hasEquipment = false;
	Common::StEquipInfo equipment;
	bool hasCard = false;
	Common::StCardInfo card;
	bool hasMaterial = false;
	// The stack's uid and kind, with the count gained (not the stack's total).
	Common::StItemObj material;
	// The formation's cards that gained a level.
	std::vector<Common::StCardInfo> levelled;
};

// The energy a fight on `level` costs.
uint32_t EnergyCost(const LevelsItem &level);

// Fights `level` with the role's formation, which must not be empty,
// charging nothing: a win grants the level's experience (to the role and
// its formation), coins and souls and rolls the drops. `own` holds the
// formation after the fight.
Result Fight(LocalGameWorld &world, LocalGameWorld::Role &role, const LevelsItem &level);

} // namespace DungeonFight
