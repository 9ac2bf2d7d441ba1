#pragma once

#include "Classes/core/ConfigTable.h"

#include <cstdint>
#include <map>
#include <string>

// One catalogue entry of "shopItem.xml"; gold is the price.
struct StoreItem
{
	uint32_t id = 0;
	uint32_t item_id = 0;
	std::string icon;
	std::string name;
	std::string info;
	uint32_t num = 0;
	float gold = 0;
};

// The shop catalogue. Filled on the loader thread; the shop lists it in id order.
class StoreItemConfig : public ConfigTable<StoreItemConfig>
{
public:
	bool init();

	// A copy; an absent id gives id 0 and empty texts.
	StoreItem FindStoreItem(uint32_t id) const;
	const std::map<uint32_t, StoreItem> &GetItems() const { return items; }

private:
	std::map<uint32_t, StoreItem> items;
};
