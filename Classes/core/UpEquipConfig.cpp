/*
 * Loads the strengthening costs into a map keyed by level; later lookups read that map and never
 * go back to the file.
 */
#include "Classes/core/UpEquipConfig.h"

bool UpEquipConfig::init()
{
	return LoadTableRows("upequip.xml", "upequip", NoConfigRootMessage, [this](const TableRow &row) {
		UpEquip cost;
		cost.level = row.Int("level");
		cost.weapon = row.Int("weapon");
		cost.clothes = row.Int("clothes");
		cost.adder = row.Int("adder");
		Keep(items, static_cast<uint32_t>(cost.level), std::move(cost));
	});
}

UpEquip UpEquipConfig::FindItem(uint32_t level) const
{
	return FindRow(items, level);
}
