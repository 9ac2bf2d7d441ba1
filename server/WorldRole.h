#pragma once

#include "server/PartStore.h"

#include "Data.Struct.pb.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

// A role's whole state on the local world, as the enter-game reply carries
// it. Commands bound to a role are handed the one their caller's session
// entered (CommandTable::OnRole), never another.
struct WorldRole
{
	// A count that starts again every day, for daily limits: the day it
	// counts (a LocalGameWorld::Today) and how many so far.
	struct DailyCount
	{
		int day = 0;
		uint32_t count = 0;

		// The count on `today`: 0 once its day has passed.
		uint32_t On(int today) const { return day == today ? count : 0; }
		// `n` more on `today`, from 0 on a new day; held at the top.
		void Add(int today, uint32_t n = 1)
		{
			count = static_cast<uint32_t>(std::min<uint64_t>(UINT32_MAX, uint64_t{On(today)} + n));
			day = today;
		}
	};

	uint32_t uin = 0;
	Common::StUserBase base;
	std::vector<Common::StCardInfo> cards;
	std::vector<Common::StEquipInfo> equips;
	std::vector<Common::StItemObj> items;
	uint32_t lastUid = 0;
	// The campaign chapters reached, normal and elite, under their ids.
	std::map<uint32_t, Common::StCopyInfo> copies;
	// The activity tries used today, under each level's id.
	std::map<uint32_t, DailyCount> activityTries;
	// What a command file keeps for the role in a record type of its own:
	// parts.Get<CardsState>().
	PartStore parts;
};
