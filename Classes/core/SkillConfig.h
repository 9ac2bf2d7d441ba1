#pragma once

#include "Classes/core/ConfigTable.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One skill of "skill.xml": texts, images, animation and sounds, numbers.
struct Skills
{
	int32_t skill_id = 0;
	std::string skill_name;
	int32_t skill_texture = 0;
	std::string icon;
	std::string name_icon;
	std::string atk_src;
	std::string fly_src;
	std::string hit_src;
	std::string atk_music;
	std::string fly_music;
	std::string hit_music;
	int32_t job = 0;
	int32_t priority = 0;
	int32_t quality = 0;
	int32_t lv = 0;
	int32_t type = 0;
	int32_t skill_act = 0;
	int32_t rate = 0;
	int32_t camp = 0;
	int32_t num = 0;
	int32_t add_val = 0;
	int32_t add_per = 0;
	int32_t buff_id = 0;
	std::string skill_des;
};

// The skill table. Filled on the loader thread, read-only afterwards.
class SkillConfig : public ConfigTable<SkillConfig>
{
public:
	bool init();

	// A copy; an absent id gives skill_id 0 and empty texts.
	Skills FindItem(uint32_t id) const;
	const std::map<uint32_t, Skills> &GetItems() const { return items; }
	// The skills a card of `race` and `cardQuality` may re-roll into, in
	// ascending id: its race's, less quality 4 for a card of quality 1 or 2
	// and quality 1 for a better card. The client's ring and the server's
	// draw both take this one pool, so a drawn skill is always on the ring.
	std::vector<Skills> ReRollPool(uint32_t race, uint32_t cardQuality) const;

private:
	std::map<uint32_t, Skills> items;
};
