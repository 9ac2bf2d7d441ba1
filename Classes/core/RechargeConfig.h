#pragma once

#include "Classes/core/ConfigTable.h"

#include <cstdint>
#include <map>

// One recharge tier of "recharge.xml".
struct RechargeItem
{
	int32_t id = 0;
	float rmb = 0;
	int32_t glod = 0;
	int32_t give = 0;
};

// What reaching one VIP level costs, from "VIPcost.xml".
struct VipCost
{
	int32_t vip = 0;
	int32_t cost = 0;
};

// The recharge tiers and VIP costs. Filled on the loader thread.
class RechargeConfig : public ConfigTable<RechargeConfig>
{
public:
	bool init();
	bool vipinit();

	// Copies; an absent key gives a record whose key is 0.
	RechargeItem FindItem(uint32_t id) const;
	VipCost FindCost(uint32_t vip) const;

	const std::map<uint32_t, RechargeItem> &GetItems() const { return items; }
	const std::map<uint32_t, VipCost> &GetCosts() const { return costs; }

private:
	std::map<uint32_t, RechargeItem> items;
	std::map<uint32_t, VipCost> costs;
};
