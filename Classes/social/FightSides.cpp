/*
 * Turns the two card lists of a fight message into battle cards and refuses the fight when either
 * list is empty.
 */
#include "Classes/social/FightSides.h"

#include "engine/base/Log.h"

#include "Data.Struct.pb.h"

#include <algorithm>

bool TakeFightSides(const google::protobuf::RepeatedPtrField<Common::StCardInfo> &mine,
	const google::protobuf::RepeatedPtrField<Common::StCardInfo> &theirs, std::vector<Cards> &own,
	std::vector<Cards> &enemy, const char *what)
{
	own.clear();
	enemy.clear();
	if(mine.empty() || theirs.empty())
	{
		eng::log("%s: a fight with %d own and %d opposing cards is not played", what, mine.size(), theirs.size());
		return false;
	}
	// Parsing comes before the sort, which reads the parsed place: places 3, 1, 1 become 1, 1, 3.
	for(const Common::StCardInfo &record : mine)
		own.emplace_back().paseMsg(record);
	// As the rows of the battle stand; cards of one place keep their order.
	std::stable_sort(own.begin(), own.end(), [](const Cards &a, const Cards &b) { return a.place < b.place; });
	for(const Common::StCardInfo &record : theirs)
		enemy.emplace_back().paseMsg(record);
	return true;
}
