#pragma once

#include "Classes/core/ConfigTable.h"

#include <cstdint>
#include <map>
#include <string>

// One material or usable item kind of "item.xml".
struct CailiaoItem
{
	int32_t id = 0;
	std::string name;
	uint32_t type = 0;
	int32_t vip_level = 0;
	uint32_t use_able = 0;
	std::string icon;
	std::string openDesc;
	std::string info;
	int32_t num = 0;
	int32_t gold = 0;
	int32_t parm_gold = 0;
	std::string parm_item;
	std::string parm_equip;
};

// The material and item table. Filled on the loader thread, read-only afterwards.
class CailiaoItemsConfig : public ConfigTable<CailiaoItemsConfig>
{
public:
	bool init();

	// A copy; an absent id gives id 0 and empty texts.
	CailiaoItem FindItem(uint32_t id) const;
	const std::map<uint32_t, CailiaoItem> &GetItems() const { return items; }

private:
	std::map<uint32_t, CailiaoItem> items;
};
