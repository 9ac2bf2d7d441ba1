#pragma once

#include "Classes/core/ConfigTable.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One material an event row hands out: an item.xml id and a count.
struct ActivityMaterial
{
	uint32_t id = 0;
	uint32_t count = 0;
	// The count as the row writes it, for the captions that show it so.
	std::string countText;
};

// One claimable event reward of "huodong.xml". type: 1 recharge, 2 VIP level,
// 4 player level; item holds "id|count" entries separated by ':'.
struct ActivityItems
{
	int32_t id = 0;
	int32_t type = 0;
	int32_t tiaojian = 0;
	int32_t gold = 0;
	int32_t equid = 0;
	int32_t soulitem = 0;
	std::string item;
	int32_t carditem = 0;

	// The materials of `item`, in the order written: entries "id|count"
	// separated by ':'. The events panels and the server that grants them
	// read it alike. An entry that is not two positive decimal numbers
	// joined by one '|' is skipped with a log line naming the event.
	std::vector<ActivityMaterial> Materials() const;
};

// The event table. Filled on the loader thread; the event panel walks it in id order.
class ActivityConfigs : public ConfigTable<ActivityConfigs>
{
public:
	// The first-recharge gift's row.
	static constexpr uint32_t FirstRechargeId = 19;

	bool init();

	// A copy; an absent id gives id 0 and an empty item text.
	ActivityItems FindItem(uint32_t id) const;
	const std::map<uint32_t, ActivityItems> &GetItems() const { return items; }

private:
	std::map<uint32_t, ActivityItems> items;
};
