#pragma once

#include "Data.Struct.pb.h"

#include <cstdint>
#include <map>
#include <vector>

// A role's whole state on the local world, as the enter-game reply carries
// it. Commands bound to a role are handed the one their caller's session
// entered (CommandTable::OnRole), never another.
struct WorldRole
{
	uint32_t uin = 0;
	Common::StUserBase base;
	std::vector<Common::StCardInfo> cards;
	std::vector<Common::StEquipInfo> equips;
	std::vector<Common::StItemObj> items;
	uint32_t lastUid = 0;
	// The campaign chapters reached, normal and elite, under their ids.
	std::map<uint32_t, Common::StCopyInfo> copies;
	// The activity tries used of each level on the day `day` (a local date).
	struct Tries
	{
		int day = 0;
		uint32_t used = 0;
	};
	std::map<uint32_t, Tries> activityTries;
};
