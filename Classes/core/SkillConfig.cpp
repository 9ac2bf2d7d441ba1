/*
 * Loads the skill table into a map keyed by skill id and answers from it in two ways: one skill by
 * id, or the pool a card may re-roll into. Both hand out copies, so a caller may change them
 * without touching the table.
 */
#include "Classes/core/SkillConfig.h"

bool SkillConfig::init()
{
	return LoadTableRows("skill.xml", "skill", NoConfigRootMessage, [this](const TableRow &row) {
		Skills skill;
		skill.skill_id = row.Int("skill_id");
		skill.skill_name = row.Text("skill_name");
		skill.skill_texture = row.Int("skill_texture");
		skill.icon = row.Text("icon");
		skill.name_icon = row.Text("name_icon");
		skill.atk_src = row.Text("atk_src");
		skill.fly_src = row.Text("fly_src");
		skill.hit_src = row.Text("hit_src");
		skill.atk_music = row.Text("atk_music");
		skill.fly_music = row.Text("fly_music");
		skill.hit_music = row.Text("hit_music");
		skill.job = row.Int("job");
		skill.priority = row.Int("priority");
		skill.quality = row.Int("quality");
		skill.lv = row.Int("lv");
		skill.type = row.Int("type");
		skill.skill_act = row.Int("skill_act");
		skill.rate = row.Int("rate");
		skill.camp = row.Int("camp");
		skill.num = row.Int("num");
		skill.add_val = row.Int("add_val");
		skill.add_per = row.Int("add_per");
		skill.buff_id = row.Int("buff_id");
		skill.skill_des = row.Text("skill_des");
		Keep(items, static_cast<uint32_t>(skill.skill_id), std::move(skill));
	});
}

Skills SkillConfig::FindItem(uint32_t id) const
{
	return FindRow(items, id);
}

std::vector<Skills> SkillConfig::ReRollPool(uint32_t race, uint32_t cardQuality) const
{
	// Quality 0 takes the first branch too, so it bars quality 4 just as 1 and 2 do.
	const int32_t barred = cardQuality <= 2 ? 4 : 1;
	std::vector<Skills> pool;
	// The sign test has to come before the cast: a job of -1 would become 4294967295 and match a
	// race of that value.
	for(const auto &entry : items)
		if(entry.second.job >= 0 && static_cast<uint32_t>(entry.second.job) == race && entry.second.quality != barred)
			pool.push_back(entry.second);
	return pool;
}
