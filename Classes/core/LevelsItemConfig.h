#pragma once

#include "Classes/core/ConfigTable.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One level of "level.xml": entry cost, rewards and the unlock chain, which
// runs across chapters. Reward lists are ids separated by '|'.
struct LevelsItem
{
	int32_t id = 0;
	std::string name;
	int32_t copy_id = 0;
	int32_t last_id = 0;
	int32_t lv = 0;
	int32_t energy = 0;
	int32_t prestige = 0;
	int32_t exp = 0;
	int32_t coin = 0;
	int32_t soulitem = 0;
	std::string equipitem;
	std::string carditem;
	std::string goodsitem;
	int32_t final = 0;
	int32_t cnum = 0;
};

// The level table. Filled on the loader thread, read-only afterwards.
class LevelsItemConfig : public ConfigTable<LevelsItemConfig>
{
public:
	bool init();

	// A copy; an absent id gives last_id 0 and empty texts.
	LevelsItem FindItem(uint32_t id) const;
	// The first level in id order that a won level `id` unlocks, or null;
	// valid while the table lives.
	const LevelsItem *FindItemByLastId(uint32_t id) const;
	// The levels of chapter `copyId` in id order; valid while the table lives.
	std::vector<const LevelsItem *> LevelsOf(uint32_t copyId) const;
	const std::map<uint32_t, LevelsItem> &GetItems() const { return items; }

private:
	std::map<uint32_t, LevelsItem> items;
};
