/*
 * Fills the general values from their file and looks them up by id.
 */
#include "Classes/core/GameConfig.h"

bool GameConfig::init()
{
	return LoadTableRows("gameConfig.xml", "gameConfig", NoConfigRootMessage, [this](const TableRow &row) {
		gameConfig setting;
		setting.id = row.Decimal("id");
		setting.key = row.Text("key");
		setting.value = row.Text("value");
		setting.type = row.Text("type");
		setting.des = row.Text("des");
		// Keep takes a reference, so the id is still intact when the key is computed.
		Keep(items, static_cast<uint32_t>(setting.id), std::move(setting));
	});
}

gameConfig GameConfig::Findvalue(uint32_t id) const
{
	return FindRow(items, id);
}
