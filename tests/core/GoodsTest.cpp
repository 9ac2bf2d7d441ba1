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

TEST_F(GoodsFixture, TakesEveryNumberAndTheTableTexts)
{
	Goods piece;
	piece.paseMsg(PieceRecord(3001));
	EXPECT_EQ(piece.uid, 501u);
	EXPECT_EQ(piece.id, 3001u);
	EXPECT_EQ(piece.level, 4u);
	EXPECT_EQ(piece.place, 1u);
	EXPECT_EQ(piece.fighting, 900u);
	EXPECT_EQ(piece.cardid, 1001u);
	EXPECT_EQ(piece.cardidx, 7u);
	EXPECT_EQ(piece.atk, 59u);
	EXPECT_EQ(piece.def, 3u);
	EXPECT_EQ(piece.hps, 120u);
	EXPECT_EQ(piece.gas, 8u);
	EXPECT_EQ(piece.name, "玄铁剑");
	EXPECT_EQ(piece.quality, 2);
	EXPECT_EQ(piece.icon, "wuqi3001");
}

TEST_F(GoodsFixture, KindMissingFromTheTableKeepsNumbersWithEmptyTexts)
{
	Goods piece;
	piece.name = "left over";
	piece.quality = 4;
	piece.paseMsg(PieceRecord(7777));
	EXPECT_EQ(piece.id, 7777u);
	EXPECT_EQ(piece.atk, 59u);
	EXPECT_TRUE(piece.name.empty());
	EXPECT_TRUE(piece.icon.empty());
	EXPECT_EQ(piece.quality, 0);
}
