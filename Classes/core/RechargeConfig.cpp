/*
 * Reads the recharge tiers and the VIP costs from two XML files into two separate maps, each
 * filled by its own load so that one can run without the other, and looks records up by key.
 */
#include "Classes/core/RechargeConfig.h"

bool RechargeConfig::init()
{
	return LoadTableRows("recharge.xml", "recharge", NoConfigRootMessage, [this](const TableRow &row) {
		RechargeItem item;
		item.id = row.Int("id");
		// Read as int, then converted to float as an unsigned value.
		item.rmb = static_cast<float>(static_cast<uint32_t>(row.Int("rmb")));
		item.glod = row.Int("glod");
		item.give = row.Int("give");
		// A negative id wraps in the cast: -1 is kept under 4294967295.
		Keep(items, static_cast<uint32_t>(item.id), std::move(item));
	});
}

bool RechargeConfig::vipinit()
{
	return LoadTableRows("VIPcost.xml", "VIPcost", NoConfigRootMessage, [this](const TableRow &row) {
		VipCost cost;
		cost.vip = row.Int("vip");
		cost.cost = row.Int("cost");
		Keep(costs, static_cast<uint32_t>(cost.vip), std::move(cost));
	});
}

RechargeItem RechargeConfig::FindItem(uint32_t id) const
{
	return FindRow(items, id);
}

VipCost RechargeConfig::FindCost(uint32_t vip) const
{
	return FindRow(costs, vip);
}
