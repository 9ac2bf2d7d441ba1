/*
 * Fills Cards from server card records and checks what ends up in them: numbers come from the
 * record, texts from the table row that cardid names, and equipment goes into three slots of
 * shared pointers. CardRecord and SetPiece build the records, and paseMsg turns them into cards.
 * The later tests parse twice, copy cards or destroy one, to pin down when a piece is replaced,
 * shared or kept alive.
 */
#include "Classes/core/Cards.h"

#include "tests/core/ModelFixture.h"

#include "Data.Struct.pb.h"

namespace {
using CardsFixture = ModelFixture;

// The record starts without equipment, so a test that wants a piece has to add it. Only the index
// and the kind of card vary.
Common::StCardInfo CardRecord(uint32_t idx, uint32_t cardid)
{
	Common::StCardInfo msg;
	msg.set_idx(idx);
	msg.set_cardid(cardid);
	msg.set_level(12);
	msg.set_exp(340);
	msg.set_quality(3);
	msg.set_stage(2);
	msg.set_race(4);
	msg.set_atk(150);
	msg.set_def(60);
	msg.set_hp(820);
	msg.set_gas(30);
	msg.set_critpro(0.25f);
	msg.set_parrypro(0.5f);
	msg.set_giftsskill(201);
	msg.set_place(3);
	msg.set_fighting(5000);
	msg.set_isbag(1);
	msg.set_attrvalue(77);
	return msg;
}

// Expects the result of a mutable_ call, and that call alone already marks the slot as carried. A
// slot that should stay empty must therefore not be touched at all.
void SetPiece(Common::StEquipInfo &piece, uint32_t uid, uint32_t id, uint32_t place)
{
	piece.set_uid(uid);
	piece.set_id(id);
	piece.set_place(place);
	piece.set_atk(35);
	piece.set_cardidx(7);
}
}

TEST_F(CardsFixture, KindMissingFromTheTableKeepsNumbersWithEmptyTexts)
{
	Cards card;
	card.paseMsg(CardRecord(8, 4242));
	EXPECT_EQ(card.idx, 8u);
	EXPECT_EQ(card.cardid, 4242u);
	EXPECT_EQ(card.hp, 820u);
	EXPECT_EQ(card.giftsskill, 201u);
	EXPECT_TRUE(card.name.empty());
	EXPECT_TRUE(card.icon.empty() && card.icon_small.empty() && card.body.empty() && card.des.empty());
}

TEST_F(CardsFixture, OnlyTheCarriedSlotsGetAPiece)
{
	struct SlotCase
	{
		bool weapon, clothes, adder;
		const char *why;
	};
	const SlotCase cases[] = {
		{false, false, false, "no equipment, no pieces"},
		{false, true, false, "only clothes"},
		{true, false, true, "weapon and adder"},
		{true, true, true, "all three"},
	};
	for(const SlotCase &c : cases)
	{
		SCOPED_TRACE(c.why);
		Common::StCardInfo msg = CardRecord(7, 1001);
		if(c.weapon)
			SetPiece(*msg.mutable_weapon(), 11, 3001, 1);
		if(c.clothes)
			SetPiece(*msg.mutable_clothes(), 12, 3002, 2);
		// No equipment row has the id 9999, so this slot yields a piece with its numbers but
		// without a name.
		if(c.adder)
			SetPiece(*msg.mutable_adder(), 13, 9999, 3);
		Cards card;
		card.paseMsg(msg);
		EXPECT_EQ(card.weapon != nullptr, c.weapon);
		EXPECT_EQ(card.clothes != nullptr, c.clothes);
		EXPECT_EQ(card.adder != nullptr, c.adder);
		if(c.weapon)
		{
			EXPECT_EQ(card.weapon->uid, 11u);
			EXPECT_EQ(card.weapon->name, "玄铁剑");
		}
		if(c.clothes)
		{
			EXPECT_EQ(card.clothes->uid, 12u);
			EXPECT_EQ(card.clothes->place, 2u);
			EXPECT_EQ(card.clothes->name, "锁子甲");
		}
		if(c.adder)
		{
			EXPECT_EQ(card.adder->uid, 13u);
			EXPECT_TRUE(card.adder->name.empty());
		}
	}
}

TEST_F(CardsFixture, ASlotTheRecordLacksKeepsThePieceTheCardHad)
{
	Common::StCardInfo first = CardRecord(7, 1001);
	SetPiece(*first.mutable_weapon(), 11, 3001, 1);
	SetPiece(*first.mutable_clothes(), 12, 3002, 2);
	Cards card;
	card.paseMsg(first);
	// Copied before the second parse, so the old pieces stay reachable for comparison.
	Cards before = card;

	Common::StCardInfo second = CardRecord(7, 1001);
	SetPiece(*second.mutable_weapon(), 21, 3001, 1);
	card.paseMsg(second);

	EXPECT_EQ(card.weapon->uid, 21u);
	// Compares the pointers: it must be the very same piece, not an equal one.
	EXPECT_EQ(card.clothes, before.clothes) << "the clothes were not in the record";
	// A carried slot gets a new record: the copy taken before keeps the old one.
	EXPECT_EQ(before.weapon->uid, 11u);
}

TEST_F(CardsFixture, CopiesShareTheirPieces)
{
	Common::StCardInfo msg = CardRecord(7, 1001);
	SetPiece(*msg.mutable_weapon(), 11, 3001, 1);
	Cards original;
	original.paseMsg(msg);

	Cards copied = original;
	Cards assigned;
	assigned = original;
	// Written through one copy and read through the others, which works only if they point to one
	// piece.
	copied.weapon->level = 9;
	EXPECT_EQ(original.weapon->level, 9u);
	EXPECT_EQ(assigned.weapon->level, 9u);
	EXPECT_EQ(assigned.weapon, original.weapon);
}

TEST_F(CardsFixture, APieceOutlivesTheCardItCameWith)
{
	Common::StCardInfo msg = CardRecord(7, 1001);
	SetPiece(*msg.mutable_adder(), 13, 3002, 3);
	Cards survivor;
	{
		// The inner block destroys the card that parsed the record before anything is checked.
		Cards card;
		card.paseMsg(msg);
		survivor = card;
	}
	// The first holder is gone; the piece must still be whole for the copy.
	ASSERT_NE(survivor.adder, nullptr);
	EXPECT_EQ(survivor.adder->uid, 13u);
	EXPECT_EQ(survivor.adder->name, "锁子甲");
	// A count of 1 shows that the destroyed card gave up its share and that nothing else still
	// holds the piece.
	EXPECT_EQ(survivor.adder.use_count(), 1);
}
