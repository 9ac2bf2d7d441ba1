/*
 * Builds an equipment piece from a server record joined with its kind's table row.
 */
#include "Classes/core/Goods.h"

#include "Classes/core/GoodsItemsConfig.h"

#include "Data.Struct.pb.h"

Goods PieceOf(const Common::StEquipInfo &record)
{
	Goods piece;
	piece.paseMsg(record);
	return piece;
}

void Goods::paseMsg(const Common::StEquipInfo &msg)
{
	uid = msg.uid();
	id = msg.id();
	level = msg.level();
	place = msg.place();
	fighting = msg.fighting();
	cardid = msg.cardid();
	cardidx = msg.cardidx();
	atk = msg.atk();
	def = msg.def();
	hps = msg.hps();
	gas = msg.gas();

	// The texts are copied now, so the table must be loaded before any record is read.
	GoodsItems row = GoodsItemsConfig::GetInstance()->FindGoods(id);
	name = row.name;
	quality = row.quality;
	icon = row.icon;
}
