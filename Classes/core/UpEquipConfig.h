#pragma once

#include "Classes/core/ConfigTable.h"

#include <cstdint>
#include <map>

// The coin cost of reaching one strengthening level, per equipment place.
struct UpEquip
{
	int32_t level = 0;
	int32_t weapon = 0;
	int32_t clothes = 0;
	int32_t adder = 0;
};

// The strengthening cost table of "upequip.xml". Filled on the loader thread.
class UpEquipConfig : public ConfigTable<UpEquipConfig>
{
public:
	bool init();

	// A copy; a level beyond the file gives a row of zeros.
	UpEquip FindItem(uint32_t level) const;
	const std::map<uint32_t, UpEquip> &GetItems() const { return items; }

private:
	std::map<uint32_t, UpEquip> items;
};
