/*
 * Merges the server's chapter progress into a list with one entry per level id, as long as entries
 * are added through addLevel.
 */
#include "Classes/core/LevelInfo.h"

#include "Data.Struct.pb.h"

#include <algorithm>

void LevelInfo::paseMsg(const Common::StCopyInfo &msg)
{
	copyid = msg.copyid();
	finished = msg.finished();
	// The list is not cleared first, so levels that a later message omits keep their stars.
	for(const Common::StCopyLevelInfo &level : msg.levels())
		addLevel(Levels{level.levelid(), level.result()});
}

void LevelInfo::addLevel(Levels level)
{
	level.result = std::min(level.result, Levels::MaxStars);
	for(Levels &held : levels)
		if(held.levelid == level.levelid)
		{
			held.result = level.result;
			return;
		}
	levels.push_back(level);
}

const Levels *LevelInfo::FindLevel(uint32_t levelId) const
{
	for(const Levels &level : levels)
		if(level.levelid == levelId)
			return &level;
	return nullptr;
}
