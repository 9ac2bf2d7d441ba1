#pragma once

#include <cstdint>
#include <string>

namespace Common {
class StSearchRole;
}

// One result of the last friend search, kept in PlayerCard::searchRoleMap
// under the role id.
class SearchRole
{
public:
	void paseMsg(const Common::StSearchRole &msg);

	uint32_t id = 0;
	std::string name;
	uint32_t lv = 0;
	uint32_t cid = 0;
	uint32_t fight = 0;
};
