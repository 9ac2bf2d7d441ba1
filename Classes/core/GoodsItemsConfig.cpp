/*
 * Loads the equipment kinds into a map ordered by id and serves them by copy or by pointer.
 * Loading must be finished before lookups start, since nothing here locks the map.
 */
#include "Classes/core/GoodsItemsConfig.h"

bool GoodsItemsConfig::init()
{
	const char *noRoot = "not find first child element, element name: 'config'";
	return LoadTableRows("equip.xml", "equip", noRoot, [this](const TableRow &row) {
		GoodsItems goods;
		goods.id = row.Int("id");
		goods.name = row.Text("name");
		goods.quality = row.Int("quality");
		goods.desc = row.Text("desc");
		goods.icon = row.Text("icon");
		goods.sell = row.Int("sell");
		goods.islvup = row.Int("islvup");
		goods.init_lv = row.Int("init_lv");
		goods.max_lv = row.Int("max_lv");
		goods.place = row.Int("place");
		goods.hp = row.Int("hp");
		goods.hp_add = row.Int("hp_add");
		goods.atk = row.Int("atk");
		goods.atk_add = row.Int("atk_add");
		goods.def = row.Int("def");
		goods.def_add = row.Int("def_add");
		goods.gas = row.Int("gas");
		goods.gas_add = row.Int("gas_add");
		goods.crit_pro = row.Int("crit_pro");
		goods.crit_val = row.Int("crit_val");
		goods.parry_pro = row.Int("parry_pro");
		goods.parry_val = row.Int("parry_val");
		goods.parry_per = row.Int("parry_per");
		// The first row of an id stays, so a repeated id in the file changes nothing.
		Keep(items, static_cast<uint32_t>(goods.id), std::move(goods));
	});
}

GoodsItems GoodsItemsConfig::FindGoods(uint32_t id) const
{
	return FindRow(items, id);
}

// Unlike FindGoods, this tells an absent id from a stored row and copies no texts. Destroy()
// replaces the map, so a pointer from here must not be kept across it.
const GoodsItems *GoodsItemsConfig::FindGoodsById(uint32_t id) const
{
	auto found = items.find(id);
	return found == items.end() ? nullptr : &found->second;
}
