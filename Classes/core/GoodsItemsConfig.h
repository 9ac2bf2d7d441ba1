#pragma once

#include "Classes/core/ConfigTable.h"

#include <cstdint>
#include <map>
#include <string>

// One equipment kind of "equip.xml": base stats and their gain per
// strengthening level. place: 1 weapon, 2 clothes, 3 adder (talisman).
struct GoodsItems
{
	int32_t id = 0;
	std::string name;
	int32_t quality = 0;
	std::string desc;
	std::string icon;
	int32_t sell = 0;
	int32_t islvup = 0;
	int32_t init_lv = 0;
	int32_t max_lv = 0;
	int32_t place = 0;
	int32_t hp = 0;
	int32_t hp_add = 0;
	int32_t atk = 0;
	int32_t atk_add = 0;
	int32_t def = 0;
	int32_t def_add = 0;
	int32_t gas = 0;
	int32_t gas_add = 0;
	int32_t crit_pro = 0;
	int32_t crit_val = 0;
	int32_t parry_pro = 0;
	int32_t parry_val = 0;
	int32_t parry_per = 0;
};

// The equipment table. Filled on the loader thread, read-only afterwards.
class GoodsItemsConfig : public ConfigTable<GoodsItemsConfig>
{
public:
	bool init();

	// A copy; an absent id gives id 0 and empty texts.
	GoodsItems FindGoods(uint32_t id) const;
	// The stored row, or null; valid while the table lives.
	const GoodsItems *FindGoodsById(uint32_t id) const;
	const std::map<uint32_t, GoodsItems> &GetItems() const { return items; }

private:
	std::map<uint32_t, GoodsItems> items;
};
