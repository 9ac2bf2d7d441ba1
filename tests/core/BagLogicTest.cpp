/*
 * Checks how BagLogic files, changes and replaces the pieces and material stacks a player holds.
 * The tests seed the player's maps directly, call BagLogic, and read the same maps back. Pieces
 * are kept in equipMap by uid, and the weapon, clothes and adder maps are views rebuilt from it
 * for places 1, 2 and 3, so a change to equipMap alone does not show in them until a call rebuilds
 * them. Stacks are kept in cailiaoMap by uid, and several may share one item id.
 */
#include "Classes/core/BagLogic.h"

#include "tests/core/BagRecords.h"
#include "tests/core/ModelFixture.h"

#include "Cmd.CS.pb.h"
#include "Data.Struct.pb.h"

#include <cstdint>
#include <functional>
#include <map>

namespace {
using BagLogicFixture = ModelFixture;

// Sets just the fields that decide where a piece is filed. Ids 3001 and 3002 serve as known kinds
// in these tests, 9999 as an unknown one.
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
	// The card starts with a weapon and the record carries clothes alone, so one call shows three
	// outcomes: the weapon is kept, the clothes are filled in and the adder stays null.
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
	// The record sets no name, so this one has to be looked up during the conversion.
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

	// The result is 0 for a new piece and, further down, for a uid already held, so it does not
	// tell the two apart; the maps do.
	EXPECT_EQ(bag.increaseGoods(Piece(11, 3002, 2)), 0);
	ASSERT_NE(bag.selectedGoodsByUid(11), nullptr);
	EXPECT_EQ(bag.selectedGoodsByUid(11)->id, 3002u);
	// Piece 10 was put in equipMap alone, so finding it here shows that the rebuild covers the
	// whole bag and not just the new piece.
	EXPECT_EQ(player.weaponMap.count(10), 1u);
	EXPECT_EQ(player.clothesMap.count(11), 1u);
	EXPECT_TRUE(player.adderMap.empty());

	// A uid already held keeps its piece; nothing is rebuilt.
	player.weaponMap.clear();
	// The duplicate differs in kind and place, so overwriting would show as id 3001, and a rebuild
	// would bring piece 10 back into the emptied weaponMap.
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
		// With heldNum 0 no entry is made, so that row tests filing a stack rather than adding to
		// one that holds nothing.
		if(c.heldNum)
			player.cailiaoMap.emplace(40, Stack(40, 1002, c.heldNum));
		// Shares item id 1002 with stack 40, so a gain matched by item instead of uid could land
		// here.
		player.cailiaoMap.emplace(41, Stack(41, 1002, 9));

		EXPECT_EQ(BagLogic::GetInstance()->increaseMaterial(Stack(40, 1002, c.gained)), 0);
		ASSERT_EQ(player.cailiaoMap.count(40), 1u);
		EXPECT_EQ(player.cailiaoMap.at(40).num, c.after);
		EXPECT_EQ(player.cailiaoMap.at(41).num, 9u) << "another stack of the same kind is not touched";
	}
}

namespace {

// What each stack holds, by uid.
using Counts = std::map<uint32_t, uint32_t>;

// Leaves uid and count, so one comparison catches a stack left over or missing as well as a wrong
// count.
Counts CountsOf(const std::map<uint32_t, Cailiao> &stacks)
{
	Counts counts;
	for(const auto &entry : stacks)
		counts[entry.first] = entry.second.num;
	return counts;
}

} // namespace

TEST_F(BagLogicFixture, StacksChangeByUidAndByItemIdWithoutWrapping)
{
	// Counts are unsigned 32-bit: 5 - 8 would wrap to 4294967293, and 5 + Max would wrap to 4. The
	// rows expect the stack to be erased in the first case and to stop at Max in the second.
	constexpr uint32_t Max = UINT32_MAX;
	struct Case
	{
		std::function<int(BagLogic &)> op;
		// The decrease calls and the calls by item id give 1 when a stack was found and 0 when
		// not; increaseMaterial gives 0 even when it changes a stack.
		int result;
		Counts after;
		const char *why;
	};
	// Two stacks of item 1002 (uids 3 and 7) and one of item 1001 (uid 9).
	const Counts start = {{3, 4}, {7, 6}, {9, 5}};
	// Stacks 3 and 7 hold 4 + 6 = 10 of item 1002, yet taking 10 by item id erases stack 3 and
	// leaves 7 at 6: the shortfall is not carried to the next stack.
	const Case cases[] = {
		{[](BagLogic &b) { return b.decreaseMaterial(9, 4); }, 1, {{3, 4}, {7, 6}, {9, 1}}, "part of a stack"},
		{[](BagLogic &b) { return b.decreaseMaterial(9, 5); }, 1, {{3, 4}, {7, 6}}, "a whole stack goes"},
		{[](BagLogic &b) { return b.decreaseMaterial(9, 8); }, 1, {{3, 4}, {7, 6}},
			"more than a stack holds erases it instead of wrapping"},
		{[](BagLogic &b) { return b.decreaseMaterial(5, 1); }, 0, start, "a uid not held"},
		{[](BagLogic &b) { return b.decreaseMaterialByItemid(1002, 2); }, 1, {{3, 2}, {7, 6}, {9, 5}},
			"the first stack of the item, lowest uid"},
		{[](BagLogic &b) { return b.decreaseMaterialByItemid(1002, 10); }, 1, {{7, 6}, {9, 5}},
			"only the first stack, even when it holds too few"},
		{[](BagLogic &b) { return b.decreaseMaterialByItemid(1003, 1); }, 0, start, "an item not held"},
		{[](BagLogic &b) { return b.increaseMaterialByItemid(1002, 2); }, 1, {{3, 6}, {7, 6}, {9, 5}},
			"a gain by item id grows the lowest uid"},
		{[](BagLogic &b) { return b.increaseMaterialByItemid(1004, 2); }, 0, start,
			"no stack is made without a uid from the server"},
		{[](BagLogic &b) { return b.increaseMaterialByItemid(1001, Max); }, 1, {{3, 4}, {7, 6}, {9, Max}},
			"a count stops at the top"},
		{[](BagLogic &b) { return b.increaseMaterial(Stack(9, 1001, Max - 1)); }, 0, {{3, 4}, {7, 6}, {9, Max}},
			"a stack's gain stops at the top"},
		{[](BagLogic &b) { return b.increaseMaterial(Stack(12, 1001, 0)); }, 0, start, "a new stack of nothing is no stack"},
		{[](BagLogic &b) { return b.increaseMaterial(Stack(12, 1001, 2)); }, 0, {{3, 4}, {7, 6}, {9, 5}, {12, 2}},
			"a new stack is filed"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// The player is shared by all rows, so the stacks are seeded afresh and no row depends on
		// the one before.
		player.cailiaoMap.clear();
		for(const auto &[uid, num] : start)
			player.cailiaoMap.emplace(uid, Stack(uid, uid == 9 ? 1001 : 1002, num));
		EXPECT_EQ(c.op(*BagLogic::GetInstance()), c.result);
		EXPECT_EQ(CountsOf(player.cailiaoMap), c.after);
	}
}

TEST_F(BagLogicFixture, SlotMapsHoldOnlyKnownPiecesOfTheThreePlaces)
{
	BagLogic &bag = *BagLogic::GetInstance();
	// Pieces 1 to 3 fill one slot map apiece. Piece 4 has a place without a slot, and piece 5 has
	// place 1 but an unknown kind, so piece 1 is the one weapon expected.
	for(Goods piece : {Piece(1, 3001, 1), Piece(2, 3002, 2), Piece(3, 3001, 3), Piece(4, 3001, 4), Piece(5, 9999, 1)})
		player.equipMap.emplace(piece.uid, piece);
	// Not in equipMap, so it would survive a rebuild that added to the old map instead of starting
	// from an empty one.
	player.weaponMap.emplace(77, Piece(77, 3001, 1));

	// A uid that is not held adds nothing but still rebuilds the slots.
	bag.updateGoods(Piece(66, 3001, 1));
	EXPECT_EQ(player.equipMap.count(66), 0u);
	EXPECT_EQ(player.weaponMap.size(), 1u) << "the stale entry is gone";
	EXPECT_EQ(player.weaponMap.count(1), 1u);
	EXPECT_EQ(player.clothesMap.count(2), 1u);
	EXPECT_EQ(player.adderMap.count(3), 1u);
	EXPECT_EQ(player.equipMap.size(), 5u) << "place 4 and an unknown kind stay in the bag";

	// A held piece moved to another place moves slot with it.
	Goods moved = Piece(1, 3001, 2);
	moved.level = 6;
	bag.updateGoods(moved);
	EXPECT_EQ(player.equipMap.at(1).level, 6u);
	// Piece 1 was the sole weapon, and piece 5 is still left out although its place is 1.
	EXPECT_TRUE(player.weaponMap.empty());
	EXPECT_EQ(player.clothesMap.count(1), 1u);
}

TEST_F(BagLogicFixture, WholeListsReplaceWhatTheyList)
{
	BagLogic &bag = *BagLogic::GetInstance();
	// The first account's sign-in.
	bag.initEquip({PieceRecord(11, 3001, 1), PieceRecord(12, 3002, 2)});
	bag.initCaliao({StackRecord(21, 1001, 3)});
	ASSERT_EQ(player.equipMap.size(), 2u);
	ASSERT_EQ(player.weaponMap.count(11), 1u) << "the slots follow the list";

	// A second sign-in in the same run: nothing of the first account stays,
	// and within one list the first record of a uid wins.
	bag.initEquip({PieceRecord(31, 3002, 2), PieceRecord(31, 3001, 1)});
	bag.initCaliao({StackRecord(41, 1002, 2)});
	EXPECT_EQ(player.equipMap.size(), 1u);
	// Keeping the first record gives kind 3002 at place 2, hence the clothes slot; had the last
	// one won, piece 31 would be a weapon of kind 3001.
	EXPECT_EQ(player.equipMap.at(31).id, 3002u);
	EXPECT_TRUE(player.weaponMap.empty());
	EXPECT_EQ(player.clothesMap.count(31), 1u);
	EXPECT_EQ(CountsOf(player.cailiaoMap), (Counts{{41, 2}}));
	EXPECT_EQ(player.cailiaoMap.at(41).name, "强化石") << "named from the item table";

	// An empty sign-in empties both.
	log.clear();
	// An empty list is an answer in itself and clears what was held, unlike a reply that carries
	// no list, which leaves the stacks alone.
	bag.initEquip({});
	bag.initCaliao({});
	EXPECT_TRUE(player.equipMap.empty() && player.clothesMap.empty() && player.cailiaoMap.empty());
	EXPECT_TRUE(log.contains("bagsize = 0"));
	EXPECT_TRUE(log.contains("cailiao_size = 0"));
}

TEST_F(BagLogicFixture, ListRepliesAreTheServersWholeLists)
{
	BagLogic &bag = *BagLogic::GetInstance();
	player.equipMap.emplace(5, Piece(5, 3001, 1));
	player.cailiaoMap.emplace(6, Stack(6, 1001, 2));

	Common::MsgEquipListRsp equips;
	*equips.add_bagequips() = PieceRecord(8, 3002, 3);
	bag.requestEquipResult(equips);
	// Piece 5 was held before the reply, so its absence shows that the list replaces the bag
	// rather than adding to it.
	EXPECT_EQ(player.equipMap.count(5), 0u) << "a piece missing from the list is no longer held";
	EXPECT_EQ(player.adderMap.count(8), 1u);

	// Without the list the reply says nothing of the stacks.
	log.clear();
	// Reading an unset iteminfo yields an empty default message, so the log shows size 0 just as
	// for an empty list; the stacks must still be kept.
	bag.requestCailiaoResult(Common::MsgItemListRsp());
	EXPECT_TRUE(log.contains("pack_size 0"));
	EXPECT_EQ(CountsOf(player.cailiaoMap), (Counts{{6, 2}}));

	Common::MsgItemListRsp items;
	*items.mutable_iteminfo()->add_pack() = StackRecord(9, 1002, 4);
	// mutable_iteminfo has created the sub-message, so this reply does carry a list, and stack 6,
	// which is not in it, goes.
	bag.requestCailiaoResult(items);
	EXPECT_EQ(CountsOf(player.cailiaoMap), (Counts{{9, 4}}));
}
