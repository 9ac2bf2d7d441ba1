#pragma once

#include "Classes/core/ConfigTable.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One chapter or activity dungeon of "copy.xml". type: 1 normal chapter,
// 2 elite chapter, 3 activity dungeon; times of day are hour * 100 + minute.
struct Level
{
	// The kinds of row `type` names.
	static constexpr int32_t NormalChapter = 1;
	static constexpr int32_t EliteChapter = 2;
	static constexpr int32_t ActivityDungeon = 3;

	int32_t id = 0;
	int32_t normal_id = 0;
	std::string name;
	int32_t type = 0;
	std::string map;
	int32_t difficult = 0;
	int32_t min_lv = 0;
	int32_t timetype = 0;
	int32_t starttime = 0;
	int32_t endtime = 0;
	int32_t last_id = 0;

	// Whether an activity dungeon is open at a local time of day
	// (hour * 100 + minute): from starttime to endtime, both included.
	bool IsOpenAt(int32_t timeOfDay) const { return starttime <= timeOfDay && timeOfDay <= endtime; }
};

// The chapter table. Filled on the loader thread, read-only afterwards.
class LevelConfig : public ConfigTable<LevelConfig>
{
public:
	bool init();

	// A copy; an absent id gives id 0 and empty texts.
	Level FindItem(uint32_t id) const;
	// The first chapter in id order that comes after chapter `id` (0: the first
	// chapter that opens a chain), or null; valid while the table lives.
	const Level *FindItemByLastId(uint32_t id) const;
	// The rows of one kind (Level::NormalChapter, ...) in id order; valid
	// while the table lives.
	std::vector<const Level *> ChaptersOf(int32_t type) const;
	const std::map<uint32_t, Level> &GetItems() const { return items; }

private:
	std::map<uint32_t, Level> items;
};
