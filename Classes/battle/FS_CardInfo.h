#pragma once

#include <cstdint>

// One card as the battle sees it, copied from the player model's card.
struct FS_CardInfo
{
	int32_t idx = 0;
	int32_t cardid = 0;
	int32_t level = 0;
	int32_t quality = 0;
	int32_t race = 0;
	// Formation place; the rows sort on it as a signed number.
	int32_t place = 0;
	int32_t hp = 0;
	int32_t atk = 0;
	int32_t def = 0;
	int32_t gas = 0;
};
