/*
 * Loads item.xml row by row into a map keyed by item id, from which FindItem hands out copies.
 */
#include "Classes/core/CailiaoItemsConfig.h"

bool CailiaoItemsConfig::init()
{
	return LoadTableRows("item.xml", "item", NoConfigRootMessage, [this](const TableRow &row) {
		CailiaoItem item;
		item.id = row.Int("id");
		item.name = row.Text("name");
		item.type = row.Uint("type");
		item.vip_level = row.Int("vip_level");
		item.use_able = row.Uint("use_able");
		item.icon = row.Text("icon");
		item.openDesc = row.Text("openDesc");
		item.info = row.Text("info");
		item.num = row.Int("num");
		item.gold = row.Int("gold");
		item.parm_gold = row.Int("parm_gold");
		item.parm_item = row.Text("parm_item");
		item.parm_equip = row.Text("parm_equip");
		// The signed id becomes an unsigned key, so -1 would be filed under 4294967295. Moving the
		// item leaves its integer id readable.
		Keep(items, static_cast<uint32_t>(item.id), std::move(item));
	});
}

CailiaoItem CailiaoItemsConfig::FindItem(uint32_t id) const
{
	return FindRow(items, id);
}
