#include "Classes/core/BagLogic.h"

#include "tests/core/ModelFixture.h"

#include "Data.Struct.pb.h"

namespace {
using BagLogicFixture = ModelFixture;

Goods Piece(uint32_t uid, uint32_t id, uint32_t place)
{
	Goods piece;
	piece.uid = uid;
	piece.id = id;
	piece.place = place;
	return piece;
}

Cailiao Stack(uint32_t uid, uint32_t id, uint32_t num)
{
	Cailiao stack;
	stack.uid = uid;
	stack.id = id;
	stack.num = num;
	return stack;
}
} // namespace

TEST_F(BagLogicFixture, TransToCardsKeepsThePiecesTheRecordDoesNotCarry)
{
	Cards card;
	card.idx = 7;
	card.weapon = std::make_shared<Goods>(Piece(501, 3001, 1));

	Common::StCardInfo msg;
	msg.set_idx(7);
	msg.set_cardid(1002);
	msg.set_level(9);
	msg.mutable_clothes()->set_uid(502);
	msg.mutable_clothes()->set_id(3002);
	BagLogic::GetInstance()->transToCards(msg, card);

	EXPECT_EQ(card.cardid, 1002u);
	EXPECT_EQ(card.level, 9u);
	EXPECT_FALSE(card.name.empty());
	ASSERT_TRUE(card.weapon);
	EXPECT_EQ(card.weapon->uid, 501u);
	ASSERT_TRUE(card.clothes);
	EXPECT_EQ(card.clothes->name, "锁子甲");
	EXPECT_FALSE(card.adder);
}

TEST_F(BagLogicFixture, NewPieceIsFiledAndTheSlotMapsAreRebuiltFromTheBag)
{
	BagLogic &bag = *BagLogic::GetInstance();
	// Filed at sign-in, which leaves the slot maps alone.
	player.equipMap.emplace(10, Piece(10, 3001, 1));
	ASSERT_EQ(bag.selectedGoodsByUid(11), nullptr);

	EXPECT_EQ(bag.increaseGoods(Piece(11, 3002, 2)), 0);
	ASSERT_NE(bag.selectedGoodsByUid(11), nullptr);
	EXPECT_EQ(bag.selectedGoodsByUid(11)->id, 3002u);
	EXPECT_EQ(player.weaponMap.count(10), 1u);
	EXPECT_EQ(player.clothesMap.count(11), 1u);
	EXPECT_TRUE(player.adderMap.empty());

	// A uid already held keeps its piece; nothing is rebuilt.
	player.weaponMap.clear();
	EXPECT_EQ(bag.increaseGoods(Piece(11, 3001, 3)), 0);
	EXPECT_EQ(bag.selectedGoodsByUid(11)->id, 3002u);
	EXPECT_TRUE(player.weaponMap.empty());
	EXPECT_TRUE(player.adderMap.empty());
}

TEST_F(BagLogicFixture, MaterialCountIsAddedToItsStack)
{
	struct Case
	{
		uint32_t heldNum;   // 0: no stack under the uid
		uint32_t gained;
		uint32_t after;
		const char *why;
	};
	const Case cases[] = {
		{0, 3, 3, "a new stack is filed with the count gained"},
		{5, 3, 8, "a held stack grows by the count gained"},
		{5, 0, 5, "a drop of nothing leaves the stack"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		player.cailiaoMap.clear();
		if(c.heldNum)
			player.cailiaoMap.emplace(40, Stack(40, 1002, c.heldNum));
		player.cailiaoMap.emplace(41, Stack(41, 1002, 9));

		EXPECT_EQ(BagLogic::GetInstance()->increaseMaterial(Stack(40, 1002, c.gained)), 0);
		ASSERT_EQ(player.cailiaoMap.count(40), 1u);
		EXPECT_EQ(player.cailiaoMap.at(40).num, c.after);
		EXPECT_EQ(player.cailiaoMap.at(41).num, 9u) << "another stack of the same kind is not touched";
	}
}
