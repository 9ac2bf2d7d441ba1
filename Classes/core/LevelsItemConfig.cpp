/*
 * Reads the level rows into a map keyed by id, then serves single levels, the unlock chain and the
 * levels of a chapter from it. FindItem copies a row, while the other two look-ups point into the
 * map.
 */
#include "Classes/core/LevelsItemConfig.h"

bool LevelsItemConfig::init()
{
	return LoadTableRows("level.xml", "level", NoConfigRootMessage, [this](const TableRow &row) {
		LevelsItem level;
		level.id = row.Int("id");
		level.name = row.Text("name");
		level.copy_id = row.Int("copy_id");
		level.last_id = row.Int("last_id");
		level.lv = row.Int("lv");
		level.energy = row.Int("energy");
		level.prestige = row.Int("prestige");
		level.exp = row.Int("exp");
		level.coin = row.Int("coin");
		level.soulitem = row.Int("soulitem");
		level.equipitem = row.Text("equipitem");
		level.carditem = row.Text("carditem");
		level.goodsitem = row.Text("goodsitem");
		level.final = row.Int("final");
		level.cnum = row.Int("cnum");
		Keep(items, static_cast<uint32_t>(level.id), std::move(level));
	});
}

LevelsItem LevelsItemConfig::FindItem(uint32_t id) const
{
	return FindRow(items, id);
}

const LevelsItem *LevelsItemConfig::FindItemByLastId(uint32_t id) const
{
	// The chapter is not compared, so the last level of one chapter can lead to the first of the
	// next. If two levels name the same predecessor, the lower id is returned.
	return FirstRow(items, [id](const LevelsItem &level) { return static_cast<uint32_t>(level.last_id) == id; });
}

std::vector<const LevelsItem *> LevelsItemConfig::LevelsOf(uint32_t copyId) const
{
	std::vector<const LevelsItem *> levels;
	for(const auto &entry : items)
		if(static_cast<uint32_t>(entry.second.copy_id) == copyId)
			levels.push_back(&entry.second);
	return levels;
}
