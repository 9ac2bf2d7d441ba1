#pragma once

#include "Classes/battle/FS_SkillInfo.h"

#include <cstdint>
#include <vector>

// One attack of the battle, in report order.
struct FS_FightInfo
{
	// The normal attack; any other skill id is a skill.
	static constexpr int32_t NormalAttack = 1001;

	// idx of the acting card (either side).
	int32_t attacker = 0;
	int32_t skillid = 0;
	// The attacker's HP as reported; carried, not shown.
	int32_t hp = 0;
	// In report order.
	std::vector<FS_SkillInfo> effects;
};
