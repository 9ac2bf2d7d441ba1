/*
 * Fills a Goods from a server equipment record of a kind the table lacks: the record's numbers are
 * taken, while the name, icon and quality come out empty or zero.
 */
#include "Classes/core/Goods.h"

#include "tests/core/ModelFixture.h"

#include "Data.Struct.pb.h"

namespace {
using GoodsFixture = ModelFixture;

Common::StEquipInfo PieceRecord(uint32_t id)
{
	Common::StEquipInfo msg;
	msg.set_uid(501);
	msg.set_id(id);
	msg.set_level(4);
	msg.set_place(1);
	msg.set_fighting(900);
	msg.set_cardid(1001);
	msg.set_cardidx(7);
	msg.set_atk(59);
	msg.set_def(3);
	msg.set_hps(120);
	msg.set_gas(8);
	return msg;
}
}

TEST_F(GoodsFixture, KindMissingFromTheTableKeepsNumbersWithEmptyTexts)
{
	Goods piece;
	// Stale values set beforehand show that paseMsg clears them.
	piece.name = "left over";
	piece.quality = 4;
	piece.paseMsg(PieceRecord(7777));
	EXPECT_EQ(piece.id, 7777u);
	EXPECT_EQ(piece.atk, 59u);
	EXPECT_TRUE(piece.name.empty());
	EXPECT_TRUE(piece.icon.empty());
	EXPECT_EQ(piece.quality, 0);
}
