#pragma once

#include <cstdint>
#include <string>

namespace Common {
class StOneEnemy;
}

// One enemy of the relation list, kept in PlayerCard::enemyMap under the role id.
class Enemy
{
public:
	void paseMsg(const Common::StOneEnemy &msg);

	uint32_t id = 0;
	uint32_t time = 0;
	std::string name;
	uint32_t lv = 0;
	uint32_t cid = 0;
	uint32_t rank = 0;
	uint32_t fighting = 0;
};
