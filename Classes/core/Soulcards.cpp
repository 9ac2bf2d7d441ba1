/*
 * Joins a soul message with the card table row of the same id, so that table must be loaded first.
 */
#include "Classes/core/Soulcards.h"

#include "Classes/core/CardsItemConfig.h"

#include "Data.Struct.pb.h"

void Soulcards::paseMsg(const Common::StCardSoul &msg)
{
	soulid = msg.soulid();
	num = msg.num();

	CardsItem row = CardsItemConfig::GetInstance()->FindCards(soulid);
	name = row.card_name;
	level = row.card_lv;
	race = row.race;
	quality = row.quality;
	icon = row.icon;
}
