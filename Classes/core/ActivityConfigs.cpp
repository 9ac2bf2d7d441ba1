#include "Classes/core/ActivityConfigs.h"

bool ActivityConfigs::init()
{
	return LoadTableRows("huodong.xml", "huodong", NoConfigRootMessage, [this](const TableRow &row) {
		ActivityItems event;
		event.id = row.Decimal("id");
		event.type = row.Decimal("type");
		event.tiaojian = row.Decimal("tiaojian");
		event.gold = row.Decimal("gold");
		event.equid = row.Decimal("equid");
		event.soulitem = row.Decimal("soulitem");
		event.item = row.Text("item");
		event.carditem = row.Decimal("carditem");
		Keep(items, static_cast<uint32_t>(event.id), std::move(event));
	});
}

ActivityItems ActivityConfigs::FindItem(uint32_t id) const
{
	return FindRow(items, id);
}
