/*
 * Loads the card, advancement and soul tables, each into its own map keyed by id, and answers
 * look-ups with copies. init reads the cards and then the advancement steps; souls come only from
 * initSoul, so FindSouls returns blank records until that has run.
 */
#include "Classes/core/CardsItemConfig.h"

bool CardsItemConfig::init()
{
	bool found = LoadTableRows("CardInfo.xml", "cardInfo", "can not find CardInfo.xml", [this](const TableRow &row) {
		CardsItem item;
		item.card_id = row.Uint("card_id");
		item.card_name = row.Text("card_name");
		item.card_lv = row.Uint("card_lv");
		item.race = row.Uint("race");
		item.hp = row.Uint("hp");
		item.atk = row.Uint("atk");
		item.stage = row.Uint("stage");
		item.def = row.Uint("def");
		item.gas = row.Uint("gas");
		item.quality = row.Uint("quality");
		item.crit_pro = row.Float("crit_pro");
		item.crit_val = row.Float("crit_val");
		item.parry_pro = row.Float("parry_pro");
		item.parry_val = row.Float("parry_val");
		item.parry_per = row.Float("parry_per");
		item.hp_add = row.Uint("hp_add");
		item.atk_add = row.Uint("atk_add");
		item.def_add = row.Uint("def_add");
		item.gas_add = row.Uint("gas_add");
		item.normal_skill = row.Uint("normal_skill");
		item.gifts_skill = row.Uint("gifts_skill");
		item.icon = row.Text("icon");
		item.icon_small = row.Text("icon_small");
		item.body = row.Text("body");
		item.des = row.Text("des");
		// Only the texts are emptied by a move; card_id is a plain integer and stays valid as the
		// key.
		Keep(cards, item.card_id, std::move(item));
	});
	if(!found)
		return false;
	// The result is not passed on: init reports on the card table alone.
	initJinjieSoul();
	return true;
}

bool CardsItemConfig::initJinjieSoul()
{
	return LoadTableRows("stageLvUp.xml", "stageLvUp", nullptr, [this](const TableRow &row) {
		JinjieSoul step;
		step.id = row.Uint("id");
		step.cardquality = row.Uint("cardquality");
		step.cardstage = row.Uint("cardstage");
		step.needSoul = row.Uint("needSoul");
		step.hp_add = row.Uint("hp_add");
		step.atk_add = row.Uint("atk_add");
		step.def_add = row.Uint("def_add");
		step.gas_add = row.Uint("gas_add");
		Keep(jinjieSouls, step.id, std::move(step));
	});
}

bool CardsItemConfig::initSoul()
{
	return LoadTableRows("soulInfo.xml", "soulInfo", nullptr, [this](const TableRow &row) {
		SoulItem soul;
		soul.soul_id = row.Uint("soul_id");
		soul.card_id = row.Uint("card_id");
		soul.unreal_num = row.Uint("unreal_num");
		Keep(souls, soul.soul_id, std::move(soul));
	});
}

CardsItem CardsItemConfig::FindCards(uint32_t id) const
{
	return FindRow(cards, id);
}

SoulItem CardsItemConfig::FindSouls(uint32_t id) const
{
	return FindRow(souls, id);
}

JinjieSoul CardsItemConfig::FindJinjieSoul(uint32_t id) const
{
	return FindRow(jinjieSouls, id);
}

// Quality 3 at stage 5 looks for a row with cardquality 3 and cardstage 6. Stage 19 looks for 20,
// and stage 20 looks for 20 again.
JinjieSoul CardsItemConfig::FindSouleStage(int quality, int stage) const
{
	// From stage 20 on a card has no further step and is shown its own again.
	int wanted = stage <= 19 ? stage + 1 : stage;
	// Searches by quality and stage instead of the map key, so it walks the rows. The casts match
	// the table's unsigned fields; a negative quality becomes a huge number.
	const JinjieSoul *step = FirstRow(jinjieSouls, [&](const JinjieSoul &candidate) {
		return candidate.cardquality == static_cast<uint32_t>(quality) &&
			candidate.cardstage == static_cast<uint32_t>(wanted);
	});
	// The row is copied out, so callers hold no pointer into the map.
	return step ? *step : JinjieSoul();
}
