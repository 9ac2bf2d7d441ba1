#pragma once

#include "Classes/core/CardStats.h"
#include "Classes/core/ConfigTable.h"

#include <cstdint>
#include <map>
#include <string>

// One card kind of "CardInfo.xml"; its base stats are the shared CardStats
// block.
struct CardsItem : CardStats
{
	uint32_t card_id = 0;
	std::string card_name;
	uint32_t card_lv = 0;
	uint32_t hp_add = 0;
	uint32_t atk_add = 0;
	uint32_t def_add = 0;
	uint32_t gas_add = 0;
	float crit_pro = 0;
	float crit_val = 0;
	float parry_pro = 0;
	float parry_val = 0;
	float parry_per = 0;
	uint32_t normal_skill = 0;
	uint32_t gifts_skill = 0;
	std::string icon;
	std::string icon_small;
	std::string body;
	std::string des;
};

// One soul of "soulInfo.xml": which card kind it belongs to.
struct SoulItem
{
	uint32_t soul_id = 0;
	uint32_t card_id = 0;
	uint32_t unreal_num = 0;
};

// One advancement step of "stageLvUp.xml".
struct JinjieSoul
{
	uint32_t id = 0;
	uint32_t cardquality = 0;
	uint32_t cardstage = 0;
	uint32_t needSoul = 0;
	uint32_t hp_add = 0;
	uint32_t atk_add = 0;
	uint32_t def_add = 0;
	uint32_t gas_add = 0;
};

// The card table with the souls and advancement steps that belong to cards.
// Filled on the loader thread, read-only afterwards.
class CardsItemConfig : public ConfigTable<CardsItemConfig>
{
public:
	// "CardInfo.xml", then the advancement steps; false without a root (the
	// steps are then not loaded either).
	bool init();
	bool initJinjieSoul();
	bool initSoul();

	// Copies; an absent id gives a record whose id is 0.
	CardsItem FindCards(uint32_t id) const;
	SoulItem FindSouls(uint32_t id) const;
	JinjieSoul FindJinjieSoul(uint32_t id) const;
	// The step after `stage` (or `stage` itself from 20 on) for `quality`, the
	// smallest id first; id 0 when there is none.
	JinjieSoul FindSouleStage(int quality, int stage) const;

	// Whole tables in ascending id order.
	const std::map<uint32_t, CardsItem> &GetCards() const { return cards; }
	const std::map<uint32_t, SoulItem> &GetSouls() const { return souls; }
	const std::map<uint32_t, JinjieSoul> &GetJinjieSouls() const { return jinjieSouls; }

private:
	std::map<uint32_t, CardsItem> cards;
	std::map<uint32_t, SoulItem> souls;
	std::map<uint32_t, JinjieSoul> jinjieSouls;
};
