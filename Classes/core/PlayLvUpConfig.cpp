/*
 * Reads the level table into a map keyed by player_lv, from which FindItem answers by value; init
 * must run before any lookup.
 */
#include "Classes/core/PlayLvUpConfig.h"

bool PlayLvUpConfig::init()
{
	return LoadTableRows("playerLvUP.xml", "playerLvUP", NoConfigRootMessage, [this](const TableRow &row) {
		PlayerLvUp level;
		level.player_lv = row.Int("player_lv");
		level.next_need = row.Int("next_need");
		Keep(items, static_cast<uint32_t>(level.player_lv), std::move(level));
	});
}

PlayerLvUp PlayLvUpConfig::FindItem(uint32_t level) const
{
	return FindRow(items, level);
}
