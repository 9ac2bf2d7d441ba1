/*
 * Loads the shop catalogue from XML into a map keyed by item id and hands out copies by id.
 */
#include "Classes/core/StoreItemConfig.h"

bool StoreItemConfig::init()
{
	return LoadTableRows("shopItem.xml", "shopItem", "can not find shopItem.xml", [this](const TableRow &row) {
		StoreItem item;
		item.id = row.Uint("id");
		item.item_id = row.Uint("item_id");
		item.icon = row.Text("icon");
		item.name = row.Text("name");
		item.info = row.Text("info");
		item.num = row.Uint("num");
		item.gold = row.Float("gold");
		// The id is a plain integer, so moving the item leaves it intact.
		Keep(items, item.id, std::move(item));
	});
}

StoreItem StoreItemConfig::FindStoreItem(uint32_t id) const
{
	return FindRow(items, id);
}
