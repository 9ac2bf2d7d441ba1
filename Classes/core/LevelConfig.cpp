/*
 * Reads the chapter rows into a map keyed by id and answers look-ups from it. The map's ordering
 * is what gives the scans their id order.
 */
#include "Classes/core/LevelConfig.h"

bool LevelConfig::init()
{
	return LoadTableRows("copy.xml", "copy", NoConfigRootMessage, [this](const TableRow &row) {
		Level level;
		level.id = row.Decimal("id");
		level.normal_id = row.Decimal("normal_id");
		level.name = row.Text("name");
		level.type = row.Decimal("type");
		level.map = row.Text("map");
		level.difficult = row.Decimal("difficult");
		level.min_lv = row.Decimal("min_lv");
		level.timetype = row.Decimal("timetype");
		level.starttime = row.Decimal("starttime");
		level.endtime = row.Decimal("endtime");
		level.last_id = row.Decimal("last_id");
		// The key comes from the record being moved, which is fine because moving leaves an
		// integer member unchanged.
		Keep(items, static_cast<uint32_t>(level.id), std::move(level));
	});
}

Level LevelConfig::FindItem(uint32_t id) const
{
	return FindRow(items, id);
}

const Level *LevelConfig::FindItemByLastId(uint32_t id) const
{
	// The kind of chapter is not compared, so when rows of different types share a last_id, the
	// lowest id wins.
	return FirstRow(items, [id](const Level &level) { return static_cast<uint32_t>(level.last_id) == id; });
}

std::vector<const Level *> LevelConfig::ChaptersOf(int32_t type) const
{
	std::vector<const Level *> chapters;
	for(const auto &entry : items)
		if(entry.second.type == type)
			chapters.push_back(&entry.second);
	return chapters;
}
