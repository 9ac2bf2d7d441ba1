#pragma once

#include "Classes/core/ConfigTable.h"

#include <cstdint>
#include <map>

// The experience needed at one level to reach the next; players and cards
// share the curve.
struct PlayerLvUp
{
	int32_t player_lv = 0;
	int32_t next_need = 0;
};

// The level curve of "playerLvUP.xml". Filled on the loader thread.
class PlayLvUpConfig : public ConfigTable<PlayLvUpConfig>
{
public:
	bool init();

	// A copy; a level beyond the table gives player_lv 0 (and next_need 0:
	// callers that divide by it must check the key first).
	PlayerLvUp FindItem(uint32_t level) const;
	const std::map<uint32_t, PlayerLvUp> &GetItems() const { return items; }

private:
	std::map<uint32_t, PlayerLvUp> items;
};
