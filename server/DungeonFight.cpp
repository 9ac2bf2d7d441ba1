/*
 * Turns one row of the level table into a fight and its rewards. Fight builds the enemies, has the
 * simulator play them against copies of the role's formation cards, and changes the role's
 * balances, experience and belongings only on a win. Because of the copies, health lost in a fight
 * is not written back to the role. Table numbers are signed, so negative ones are raised to 0 or 1
 * before they become unsigned.
 */
#include "server/DungeonFight.h"

#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/PlayLvUpConfig.h"
#include "Classes/core/util.h"
#include "server/RoleItems.h"

#include <algorithm>

namespace DungeonFight {

namespace {

// The first id of a reward list as the client's level screens read it
// ("3010|3013", "1002|"); 0 for none.
uint32_t FirstId(const std::string &ids)
{
	return util::toUint(util::GetReward(ids));
}

} // namespace

bool GainExperience(uint32_t &level, uint32_t &exp, uint32_t gained, uint32_t cap)
{
	// Experience is what is held toward the next level, so each step pays its need and keeps the
	// rest. With needs of 100 and 150, level 1 with 20 experience gaining 250 holds 270 and ends
	// at level 3 with 20. At the cap it goes on piling up.
	bool up = false;
	exp = LocalGameWorld::SaturatingAdd(exp, gained);
	while(level < cap)
	{
		const PlayerLvUp row = PlayLvUpConfig::GetInstance()->FindItem(level);
		if(row.player_lv == 0 || row.next_need <= 0 || exp < static_cast<uint32_t>(row.next_need))
			break;
		exp -= static_cast<uint32_t>(row.next_need);
		++level;
		up = true;
	}
	return up;
}

std::vector<Common::StCardInfo> Formation(const LocalGameWorld::Role &role)
{
	std::vector<Common::StCardInfo> cards;
	for(const Common::StCardInfo &card : role.cards)
		if(card.place() != 0)
			cards.push_back(card);
	// Stable, so cards that share a place keep the order they have in the role.
	std::stable_sort(cards.begin(), cards.end(),
		[](const Common::StCardInfo &a, const Common::StCardInfo &b) { return a.place() < b.place(); });
	return cards;
}

std::vector<Common::StCardInfo> Enemies(const LevelsItem &level)
{
	std::vector<uint32_t> kinds;
	for(const auto &entry : CardsItemConfig::GetInstance()->GetCards())
		kinds.push_back(entry.first);
	std::vector<Common::StCardInfo> enemies;
	if(kinds.empty())
		return enemies;
	// A count of 0 or less gives one enemy, 9 gives five.
	const uint32_t count = std::clamp<uint32_t>(static_cast<uint32_t>(std::max(0, level.cnum)), 1, MaxEnemies);
	const uint32_t lv = static_cast<uint32_t>(std::max(1, level.lv));
	// Steps through the kinds by 13 from a start set by the level: level 3 with 20 kinds takes
	// positions 1, 14 and 7.
	for(uint32_t k = 0; k < count; ++k)
	{
		// The same level always meets the same cards.
		const uint32_t kind = kinds[(static_cast<uint32_t>(level.id) * 7 + k * 13) % kinds.size()];
		Common::StCardInfo enemy = RoleItems::NewCard(FirstEnemyIdx + k, kind, lv, k + 1);
		enemy.set_isbag(0);
		// Whole per cents round down: health 200 becomes 70, and 2 would become 0, a card already
		// fallen.
		enemy.set_hp(std::max<uint32_t>(1, enemy.hp() * EnemyStrength / 100));
		enemy.set_atk(enemy.atk() * EnemyStrength / 100);
		enemy.set_def(enemy.def() * EnemyStrength / 100);
		enemy.set_fighting(LocalGameWorld::Fighting(enemy.hp(), enemy.atk(), enemy.def(), enemy.gas()));
		enemies.push_back(enemy);
	}
	return enemies;
}

uint32_t EnergyCost(const LevelsItem &level)
{
	return static_cast<uint32_t>(std::max(0, level.energy));
}

Result Fight(LocalGameWorld &world, LocalGameWorld::Role &role, const LevelsItem &level)
{
	Common::StUserBase &base = role.base;
	Result result;
	result.enemies = Enemies(level);
	// Takes one number from the world's generator, however long the fight runs.
	FightSimulator simulator(world.Random()());
	result.fight = simulator.Fight(Formation(role), result.enemies);
	if(result.fight.won)
	{
		const uint32_t exp = static_cast<uint32_t>(std::max(0, level.exp));
		uint32_t playerLevel = base.level();
		uint32_t playerExp = base.exp();
		GainExperience(playerLevel, playerExp, exp, PlayerLevelCap);
		base.set_level(playerLevel);
		base.set_exp(playerExp);
		RoleItems::Grant(role, RoleItems::Balance::Gold, static_cast<uint32_t>(std::max(0, level.coin)));
		RoleItems::Grant(role, RoleItems::Balance::Souls, static_cast<uint32_t>(std::max(0, level.soulitem)));

		// The formation's cards learn from the fight as well, up to the player's level.
		for(Common::StCardInfo &card : role.cards)
		{
			if(card.place() == 0)
				continue;
			uint32_t cardLevel = card.level();
			uint32_t cardExp = card.exp();
			// playerLevel is already the level after this win, so a player's level-up lets the
			// cards follow at once.
			const bool up = GainExperience(cardLevel, cardExp, exp, std::max(cardLevel, playerLevel));
			card.set_level(cardLevel);
			card.set_exp(cardExp);
			if(up)
			{
				RoleItems::GrowCard(role, card);
				result.levelled.push_back(card);
			}
		}

		const uint32_t equipmentId = FirstId(level.equipitem);
		// The roll is made only if the level names a piece; 0 to 29 out of 100 win it.
		if(equipmentId != 0 && world.Random()() % 100 < EquipmentChance)
		{
			result.hasEquipment = true;
			result.equipment = RoleItems::AddPiece(role, equipmentId);
		}
		const uint32_t cardId = FirstId(level.carditem);
		if(cardId != 0 && world.Random()() % 100 < CardChance)
		{
			result.hasCard = true;
			result.card = RoleItems::AddCard(role, cardId, 1, 0);
		}
		const uint32_t materialId = FirstId(level.goodsitem);
		if(materialId != 0)
		{
			const uint32_t count = 1 + world.Random()() % 2;
			result.hasMaterial = true;
			result.material = RoleItems::AddItems(role, materialId, count);
			result.material.set_num(count);
		}
	}

	result.own = Formation(role);
	RoleItems::UpdateFighting(role);
	return result;
}

} // namespace DungeonFight
