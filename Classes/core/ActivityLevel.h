#pragma once

#include <cstdint>

namespace Common {
class StActivityLevel;
}

// One stage of the activity dungeon last opened, with its attempts left.
// Kept in PlayerCard::activityLevelMap under its level id.
class ActivityLevel
{
public:
	void paseMsg(const Common::StActivityLevel &msg);

	uint32_t levelid = 0;
	uint32_t num = 0;
};
