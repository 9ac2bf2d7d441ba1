/*
 * Turns a server card record into a Cards: plain fields first, then the worn pieces, then the card
 * table's texts. CardOf runs the same parse on a blank card, so nothing from an earlier state
 * remains.
 */
#include "Classes/core/Cards.h"

#include "Classes/core/CardsItemConfig.h"

#include "Data.Struct.pb.h"

namespace {
// A fresh record per carried piece, so copies made before this call keep the
// piece they already share.
void TakePiece(bool carried, const Common::StEquipInfo &msg, std::shared_ptr<Goods> &slot)
{
	if(!carried)
		return;
	auto piece = std::make_shared<Goods>();
	piece->paseMsg(msg);
	slot = std::move(piece);
}
}

Cards CardOf(const Common::StCardInfo &record)
{
	Cards card;
	card.paseMsg(record);
	return card;
}

void Cards::paseMsg(const Common::StCardInfo &msg)
{
	idx = msg.idx();
	cardid = msg.cardid();
	level = msg.level();
	exp = msg.exp();
	// The cast assigns only the CardStats part and leaves the fields set above untouched.
	static_cast<CardStats &>(*this) = CardStats::FromRecord(msg);
	critpro = msg.critpro();
	parrypro = msg.parrypro();
	giftsskill = msg.giftsskill();
	place = msg.place();
	fighting = msg.fighting();
	isbag = msg.isbag();
	attrvalue = msg.attrvalue();

	// The has_ flag is passed along because an unset protobuf field still reads as a default
	// record.
	TakePiece(msg.has_weapon(), msg.weapon(), weapon);
	TakePiece(msg.has_clothes(), msg.clothes(), clothes);
	TakePiece(msg.has_adder(), msg.adder(), adder);

	CardsItem row = CardsItemConfig::GetInstance()->FindCards(cardid);
	name = row.card_name;
	icon = row.icon;
	icon_small = row.icon_small;
	body = row.body;
	des = row.des;
}
