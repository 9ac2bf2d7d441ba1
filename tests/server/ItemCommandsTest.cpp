/*
 * Drives the inventory commands of a role on the local world: listing, wearing, strengthening,
 * using and buying. Each test sends a request through the fixture's Send or ErrorOf, then compares
 * the reply with the role's own stored state, so a command that answers well but stores something
 * else is caught. Tests of refusals take a State snapshot before the request and expect the same
 * one after it. Expected numbers come from the config tables where they can, and the role must be
 * entered before any command is sent.
 */
#include "server/ItemCommands.h"

#include "server/LoginCommands.h"
#include "server/RoleItems.h"
#include "tests/server/WorldFixture.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/StoreItemConfig.h"
#include "Classes/core/UpEquipConfig.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

// The kit's pieces: a weapon, an armour and a talisman, filed first.
constexpr uint32_t Sword = 1;
constexpr uint32_t Robe = 2;
constexpr uint32_t Mirror = 3;
// These are item ids, while the three numbers above are uids of single pieces in the role's bag.
constexpr uint32_t GiftPack = 1007;
constexpr uint32_t CoinBag = 1006;
constexpr uint32_t Stone = 1016;

// A role in the game on the local world with its kit, working its inventory.
class ItemCommandsTest : public WorldFixture
{
protected:
	void SetUp() override
	{
		// The base fixture goes first, since the role is created and entered on the world it
		// provides.
		WorldFixture::SetUp();
		roleId = NewPlayer("hero", "Hero", 2001);
		ASSERT_EQ(Enter(roleId).retcode(), 0u);
		ASSERT_EQ(role().equips.size(), LoginCommands::StartingEquipment().size());
	}

	// Looked up afresh on each call, so no reference to the role has to outlive a command. The
	// result is dereferenced unchecked: roleId must name an existing role.
	LocalGameWorld::Role &role() { return *world.FindRole(roleId); }

	// Everything the inventory commands may change, to see a refusal change nothing.
	std::string State()
	{
		std::string state = role().base.SerializeAsString();
		for(const auto &card : role().cards)
			state += card.SerializeAsString();
		for(const auto &piece : role().equips)
			state += piece.SerializeAsString();
		for(const auto &item : role().items)
			state += item.SerializeAsString();
		return state;
	}

	// Reads the stored piece, not the one in a reply. An unknown uid gives an empty piece whose
	// fields are all 0. The reference points into the role's list, so use it before a command or
	// AddPiece changes that list.
	const Common::StEquipInfo &Piece(uint32_t uid)
	{
		for(const Common::StEquipInfo &piece : role().equips)
			if(piece.uid() == uid)
				return piece;
		static const Common::StEquipInfo none;
		return none;
	}

	// How many of item `id` the role holds, 0 when none.
	uint32_t Count(uint32_t id)
	{
		uint32_t count = 0;
		for(const Common::StItemObj &item : role().items)
			if(item.id() == id)
				count += item.num();
		return count;
	}

	// Built apart from the sending, so that a refusal test can pass the same request to ErrorOf.
	// An optype of 0 puts the piece on and 1 takes it off.
	static Common::MsgCardEquipPlaceReq Place(uint32_t card, uint32_t uid, uint32_t optype)
	{
		Common::MsgCardEquipPlaceReq request;
		request.set_cardid(card);
		request.set_bagequipuid(uid);
		request.set_optype(optype);
		return request;
	}

	Common::MsgCardEquipPlaceRsp Equip(uint32_t card, uint32_t uid, uint32_t optype = 0)
	{
		return Send<Common::MsgCardEquipPlaceRsp>(Common::MSG_CARDEQUIPPLACE_REQ, Place(card, uid, optype),
			Common::MSG_CARDEQUIPPLACE_RSP);
	}

	// A pos of 2 says the piece is in the bag, and 1 that the given card wears it. The card field
	// stays unset for a card of 0, as a piece in the bag has no wearer to name.
	static Common::MsgUpEquipReq Strengthen(uint32_t uid, uint32_t pos, uint32_t card = 0)
	{
		Common::MsgUpEquipReq request;
		request.set_equipuid(uid);
		request.set_pos(pos);
		if(card != 0)
			request.set_cardid(card);
		return request;
	}

	Common::MsgUpEquipRsp Up(uint32_t uid, uint32_t pos, uint32_t card = 0)
	{
		return Send<Common::MsgUpEquipRsp>(Common::MSG_UPEQUIP_REQ, Strengthen(uid, pos, card), Common::MSG_UPEQUIP_RSP);
	}

	static Common::MsgUseItemReq UseOf(uint32_t id)
	{
		Common::MsgUseItemReq request;
		request.set_itemid(id);
		return request;
	}

	Common::MsgUseItemRsp Use(uint32_t id)
	{
		return Send<Common::MsgUseItemRsp>(Common::MSG_USE_ITEM_REQ, UseOf(id), Common::MSG_USE_ITEM_RSP);
	}

	static Common::MsgBuyGoodsItemReq BuyOf(uint32_t id, uint32_t num)
	{
		Common::MsgBuyGoodsItemReq request;
		request.set_itemid(id);
		request.set_num(num);
		return request;
	}

	// Takes the number of a store row, but the request carries that row's item id and count. Use
	// BuyOf directly to ask for a pair that is not taken from a row.
	Common::MsgBuyGoodsItemRsp Buy(uint32_t entry)
	{
		const StoreItem row = StoreItemConfig::GetInstance()->FindStoreItem(entry);
		return Send<Common::MsgBuyGoodsItemRsp>(Common::MSG_BUY_GOODSITEM_REQ, BuyOf(row.item_id, row.num),
			Common::MSG_BUY_GOODSITEM_RSP);
	}

	// The card's numbers from the table alone, as with nothing worn.
	Common::StCardInfo Bare(Common::StCardInfo card)
	{
		// Works on a copy, so the card from the reply keeps its pieces. All three places are
		// cleared before GrowCard works the numbers out again; a piece left on would count in the
		// bare value and hide a missing or doubled bonus.
		card.clear_weapon();
		card.clear_clothes();
		card.clear_adder();
		RoleItems::GrowCard(role(), card);
		return card;
	}

	uint32_t roleId = 0;
};

} // namespace

TEST_F(ItemCommandsTest, ListsCarryTheRolesWholeInventory)
{
	const auto pieces = Send<Common::MsgEquipListRsp>(Common::MSG_VIEW_EQUIP_REQ, Common::MsgEquipListReq(),
		Common::MSG_VIEW_EQUIP_RSP);
	ASSERT_EQ(pieces.bagequips_size(), 3);
	EXPECT_EQ(pieces.bagequips(0).uid(), Sword);
	EXPECT_EQ(pieces.bagequips(0).place(), 1u);
	EXPECT_EQ(pieces.bagequips(2).place(), 3u);
	const auto items = Send<Common::MsgItemListRsp>(Common::MSG_VIEW_ITEMS_REQ, Common::MsgItemListReq(),
		Common::MSG_VIEW_ITEMS_RSP);
	// The expected size comes from the starting kit itself, so a change to the kit needs no new
	// number here.
	ASSERT_EQ(items.iteminfo().pack_size(), static_cast<int>(LoginCommands::StartingItems().size()));
	EXPECT_EQ(items.iteminfo().pack(0).id(), BagLogic::EnergyItem);
	EXPECT_EQ(items.iteminfo().curuid(), role().lastUid);
}

TEST_F(ItemCommandsTest, APieceOnACardAddsToItsNumbersAndRecordsItsWearer)
{
	// A copy rather than a reference, because the command changes the stored card and the old
	// attack is needed twice below.
	const Common::StCardInfo before = role().cards.at(0);
	const Common::MsgCardEquipPlaceRsp on = Equip(1, Sword);
	ASSERT_EQ(on.res(), 0u);
	EXPECT_EQ(on.equipinfo().cardidx(), 1u);
	EXPECT_EQ(on.equipinfo().cardid(), 2001u);
	ASSERT_TRUE(on.card().has_weapon());
	EXPECT_EQ(on.card().weapon().uid(), Sword);
	EXPECT_EQ(on.card().weapon().cardidx(), 1u);
	EXPECT_EQ(on.card().atk(), before.atk() + Piece(Sword).atk());
	EXPECT_FALSE(on.has_card2());
	// The role's power equals this card's alone, since no other card has joined the formation yet.
	EXPECT_EQ(on.fighting(), on.card().fighting());
	EXPECT_EQ(role().base.fighting(), on.fighting());
	EXPECT_FALSE(on.card().has_clothes()) << "other places stay empty";

	// Off again: the card is back to its own numbers, the piece in the bag.
	const Common::MsgCardEquipPlaceRsp off = Equip(1, Sword, 1);
	ASSERT_EQ(off.res(), 0u);
	EXPECT_FALSE(off.card().has_weapon());
	EXPECT_EQ(off.card().atk(), before.atk());
	EXPECT_EQ(off.equipinfo().cardidx(), 0u);
	EXPECT_EQ(Piece(Sword).cardid(), 0u);
}

TEST_F(ItemCommandsTest, APieceMovesFromCardToCardAndTheReplacedPieceGoesBack)
{
	// Only the idx and uid are kept, not references to the new entries, since the commands below
	// change the lists they sit in.
	const uint32_t second = RoleItems::AddCard(role(), 2002, 1, 0).idx();
	const uint32_t spare = RoleItems::AddPiece(role(), 3002).uid();
	ASSERT_EQ(Equip(1, Sword).res(), 0u);

	// The second card takes the sword the first wears.
	const Common::MsgCardEquipPlaceRsp moved = Equip(second, Sword);
	ASSERT_EQ(moved.res(), 0u);
	EXPECT_EQ(moved.card().idx(), second);
	EXPECT_EQ(moved.card().weapon().uid(), Sword);
	// card2 is the card that lost the piece. It is filled only when the piece moves over from
	// another card, which is why the first test expects it to be absent.
	ASSERT_TRUE(moved.has_card2());
	EXPECT_EQ(moved.card2().idx(), 1u);
	EXPECT_FALSE(moved.card2().has_weapon());
	// Compared with the bare number to show that the sword's bonus left together with the sword.
	EXPECT_EQ(moved.card2().atk(), Bare(moved.card2()).atk());
	EXPECT_EQ(Piece(Sword).cardidx(), second);

	// A second sword on that card sends the first back to the bag.
	const Common::MsgCardEquipPlaceRsp replaced = Equip(second, spare);
	ASSERT_EQ(replaced.res(), 0u);
	EXPECT_EQ(replaced.card().weapon().uid(), spare);
	EXPECT_EQ(Piece(Sword).cardidx(), 0u);
	EXPECT_EQ(Piece(spare).cardidx(), second);
	EXPECT_EQ(replaced.card().atk(), Bare(replaced.card()).atk() + Piece(spare).atk());
	// The power counts the formation, not the reserve card wearing the spare.
	uint32_t total = 0;
	for(const Common::StCardInfo &card : role().cards)
		if(card.place() != 0)
			total += card.fighting();
	EXPECT_EQ(replaced.fighting(), total);
}

TEST_F(ItemCommandsTest, RefusedEquipChangesNothing)
{
	// With the Robe worn, the last case can only fail for its operation number: neither a missing
	// piece nor one that is not worn could explain it. The Sword stays in the bag for the case
	// that takes it off.
	ASSERT_EQ(Equip(1, Robe).res(), 0u);
	struct Case
	{
		Common::MsgCardEquipPlaceReq request;
		uint32_t error;
		const char *why;
	};
	const Case cases[] = {
		{Place(9, Sword, 0), ItemCommands::NoSuchCardError, "a card the role does not hold"},
		{Place(1, 99, 0), ItemCommands::NoSuchPieceError, "a piece the role does not hold"},
		{Place(1, Sword, 1), ItemCommands::NotWornError, "taking off what the card does not wear"},
		{Place(1, Robe, 4), LocalGameWorld::BadRequestError, "no such operation"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		const std::string before = State();
		EXPECT_EQ(ErrorOf(Common::MSG_CARDEQUIPPLACE_REQ, &c.request), c.error);
		EXPECT_EQ(State(), before);
	}
}

TEST_F(ItemCommandsTest, StrengtheningChargesTheTablesCoinsOnce)
{
	// A piece may not pass the role's level, so the role is raised first; at level 1 the step to 2
	// would be refused.
	role().base.set_level(10);
	const uint32_t gold = role().base.gold();
	// The price of the step from level 1 to 2 stands in row 2, the level reached, and not in the
	// row of the present level.
	const uint32_t cost = static_cast<uint32_t>(UpEquipConfig::GetInstance()->FindItem(2).adder);
	ASSERT_GT(cost, 0u);
	const Common::MsgUpEquipRsp up = Up(Mirror, 2);
	ASSERT_EQ(up.res(), 0u);
	EXPECT_EQ(up.equip().level(), 2u);
	// The reply gives the coins left, not the coins spent.
	EXPECT_EQ(up.glod(), gold - cost);
	EXPECT_EQ(role().base.gold(), gold - cost);
	const GoodsItems mirror = GoodsItemsConfig::GetInstance()->FindGoods(3025);
	// Level 1 has the base health and each level adds hp_add once, so level 2 is the base plus a
	// single step.
	EXPECT_EQ(up.equip().hps(), static_cast<uint32_t>(mirror.hp + mirror.hp_add));
	EXPECT_EQ(Piece(Mirror).level(), 2u);
	EXPECT_FALSE(up.has_cardinfo()) << "no card wears it";

	// A worn piece names its card; the card grows with it.
	ASSERT_EQ(Equip(1, Sword).res(), 0u);
	const Common::MsgUpEquipRsp worn = Up(Sword, 1, 1);
	ASSERT_EQ(worn.res(), 0u);
	ASSERT_TRUE(worn.has_cardinfo());
	EXPECT_EQ(worn.cardinfo().weapon().level(), 2u);
	EXPECT_EQ(worn.cardinfo().atk(), Bare(worn.cardinfo()).atk() + worn.equip().atk());
	// The card holds its own copy of the piece, apart from the one in the role's list. Both have
	// to show the new level, or the card would keep fighting with the old numbers.
	EXPECT_EQ(role().cards.at(0).weapon().level(), 2u);
	EXPECT_EQ(worn.fighting(), role().base.fighting());
}

TEST_F(ItemCommandsTest, RefusedStrengtheningChangesNothing)
{
	role().base.set_level(10);
	ASSERT_EQ(Equip(1, Sword).res(), 0u);
	struct Case
	{
		std::function<void(LocalGameWorld::Role &)> arrange;
		Common::MsgUpEquipReq request;
		// Shortages and limits come back as an ordinary reply with res 1, 2 or 3, while a request
		// that does not fit the role's inventory comes back as an error. In the error cases res is
		// not looked at.
		uint32_t res;     // with no error
		uint32_t error;   // 0: a reply with `res`
		const char *why;
	};
	const Case cases[] = {
		{[](LocalGameWorld::Role &r) { r.base.set_gold(10); }, Strengthen(Robe, 2), 1, 0, "too few coins"},
		{[](LocalGameWorld::Role &r) { r.base.set_level(1); }, Strengthen(Robe, 2), 2, 0, "past the role's level"},
		{[](LocalGameWorld::Role &r) { r.equips.at(1).set_level(30); }, Strengthen(Robe, 2), 3, 0,
			"at the piece's top level"},
		{nullptr, Strengthen(Sword, 2), 0, ItemCommands::WrongPositionError, "a worn piece said to be in the bag"},
		{nullptr, Strengthen(Robe, 1, 1), 0, ItemCommands::WrongPositionError, "a piece the card does not wear"},
		{nullptr, Strengthen(99, 2), 0, ItemCommands::NoSuchPieceError, "a piece the role does not hold"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// The arrangement comes before the snapshot, so the test's own change is not taken for one
		// made by the command. Cases with nullptr have an empty function, which would throw if
		// called.
		if(c.arrange)
			c.arrange(role());
		const std::string before = State();
		if(c.error)
			EXPECT_EQ(ErrorOf(Common::MSG_UPEQUIP_REQ, &c.request), c.error);
		else
		{
			const auto reply = Send<Common::MsgUpEquipRsp>(Common::MSG_UPEQUIP_REQ, c.request, Common::MSG_UPEQUIP_RSP);
			EXPECT_EQ(reply.res(), c.res);
			EXPECT_FALSE(reply.has_equip());
		}
		EXPECT_EQ(State(), before);
		// Undoes what any arrangement set. Left at 10 coins, the role could be refused for money
		// in a later case that is about its level. The Robe is the second piece in the list, hence
		// index 1.
		role().base.set_level(10);
		role().base.set_gold(10000);
		role().equips.at(1).set_level(1);
	}
}

TEST_F(ItemCommandsTest, TheEnergyItemFillsEnergyOnlyBelowTheCap)
{
	// One point below the cap of 120, so a single use fills it and the next one meets a full role.
	// The refused second use must not consume an item either, which the snapshot shows.
	role().base.set_energy(119);
	const uint32_t held = Count(BagLogic::EnergyItem);
	const Common::MsgUseItemRsp used = Use(BagLogic::EnergyItem);
	EXPECT_EQ(used.res(), 0u);
	EXPECT_EQ(role().base.energy(), 120u);
	EXPECT_EQ(Count(BagLogic::EnergyItem), held - 1);

	const std::string before = State();
	const Common::MsgUseItemReq again = UseOf(BagLogic::EnergyItem);
	EXPECT_EQ(ErrorOf(Common::MSG_USE_ITEM_REQ, &again), ItemCommands::EnergyFullError);
	EXPECT_EQ(State(), before);
}

TEST_F(ItemCommandsTest, PacksOpenIntoWhatTheTableSays)
{
	const uint32_t gold = role().base.gold();
	const uint32_t stones = Count(Stone);
	const Common::MsgUseItemRsp pack = Use(GiftPack);
	ASSERT_EQ(pack.res(), 0u);
	ASSERT_EQ(pack.equipinfo_size(), 1);
	EXPECT_EQ(pack.equipinfo(0).id(), 3001u);
	EXPECT_EQ(Piece(pack.equipinfo(0).uid()).id(), 3001u) << "filed in the bag";
	ASSERT_EQ(pack.goodsinfo_size(), 1);
	EXPECT_EQ(pack.goodsinfo(0).id(), Stone);
	// The five stones are the gain alone: a role that held 3 would now hold 8, yet the reply still
	// says 5.
	EXPECT_EQ(pack.goodsinfo(0).num(), 5u) << "the count gained, for the client to add";
	EXPECT_EQ(Count(Stone), stones + 5);
	EXPECT_EQ(Count(GiftPack), 0u) << "used up";

	const Common::MsgUseItemRsp coins = Use(CoinBag);
	ASSERT_EQ(coins.res(), 0u);
	// The gold here is again what was gained, unlike the reply to strengthening, which carries the
	// balance.
	EXPECT_EQ(coins.gold(), 5000u);
	EXPECT_EQ(role().base.gold(), gold + 5000);
	EXPECT_EQ(Count(CoinBag), 0u);
}

TEST_F(ItemCommandsTest, AChestDrawsOnePieceFromTheSeededSource)
{
	// The world's source from one seed draws alike.
	auto draw = [this](uint32_t seed) {
		// Seeding right before each use puts the source in the same state, whatever was drawn
		// earlier.
		world.Random().seed(seed);
		// Using the chest consumes it, so each draw brings its own.
		RoleItems::AddItems(role(), 1008, 1);
		const Common::MsgUseItemRsp chest = Use(1008);
		EXPECT_EQ(chest.res(), 0u);
		EXPECT_EQ(chest.equipinfo_size(), 1);
		EXPECT_EQ(Count(1008), 0u);
		// ASSERT macros cannot be used in a lambda that returns a value, so the size is tested
		// again before indexing. The 0 for a failed draw matches none of the ids expected below.
		return chest.equipinfo_size() == 1 ? chest.equipinfo(0).id() : 0u;
	};
	const uint32_t first = draw(7);
	EXPECT_TRUE(first == 3002 || first == 3013 || first == 3025) << first;
	EXPECT_EQ(draw(7), first);
}

TEST_F(ItemCommandsTest, ItemsThatAreNotUsedFromTheBagAreRefused)
{
	// These are handed out so their cases are refused for what the item is and not for lacking it.
	// Item 1010 is left out on purpose, to meet the error for an item not held.
	RoleItems::AddItems(role(), 1005, 1);
	RoleItems::AddItems(role(), 1009, 1);
	RoleItems::AddItems(role(), 1015, 1);
	struct Case
	{
		uint32_t item;
		uint32_t res;
		uint32_t error;
		const char *why;
	};
	const Case cases[] = {
		{1005, 1, 0, "the arena token is spent by the arena"},
		{BagLogic::CultivationPill, 2, 0, "the cultivation pill is spent by cultivation"},
		{Stone, 0, ItemCommands::NotUsableError, "a material"},
		{1015, 0, ItemCommands::NotUsableError, "an energy pill that is not the energy item"},
		{1009, 0, ItemCommands::VipLevelError, "a chest above the role's VIP level"},
		{1010, 0, ItemCommands::NoSuchItemError, "an item the role does not hold"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		const std::string before = State();
		const Common::MsgUseItemReq request = UseOf(c.item);
		// The arena token and the cultivation pill answer with a res of their own and no error, so
		// they go through Use; the rest must come back as errors.
		if(c.error)
			EXPECT_EQ(ErrorOf(Common::MSG_USE_ITEM_REQ, &request), c.error);
		else
			EXPECT_EQ(Use(c.item).res(), c.res);
		EXPECT_EQ(State(), before);
	}
}

TEST_F(ItemCommandsTest, APurchaseIsChargedOnceInPremiumCurrency)
{
	const StoreItem entry = StoreItemConfig::GetInstance()->FindStoreItem(1);
	const uint32_t money = role().base.money();
	const uint32_t held = Count(entry.item_id);
	const Common::MsgBuyGoodsItemRsp bought = Buy(1);
	ASSERT_EQ(bought.res(), 0u);
	// The row's price covers its whole count, so it is taken once and not multiplied by entry.num.
	// The reply carries the balance left.
	EXPECT_EQ(bought.money(), money - static_cast<uint32_t>(entry.gold));
	EXPECT_EQ(role().base.money(), bought.money());
	ASSERT_EQ(bought.goodsinfo_size(), 1);
	EXPECT_EQ(bought.goodsinfo(0).id(), entry.item_id);
	EXPECT_EQ(bought.goodsinfo(0).num(), entry.num) << "the count bought";
	EXPECT_EQ(Count(entry.item_id), held + entry.num);
	// The number of stacks stays that of the starting kit, so the bought items joined a stack
	// already there instead of opening a new one.
	EXPECT_EQ(role().items.size(), LoginCommands::StartingItems().size()) << "onto the stack of that item";
}

TEST_F(ItemCommandsTest, ARefusedPurchaseChangesNothing)
{
	// Ten is too little for row 9. Being short of money is an ordinary reply with res 1 and the
	// untouched balance, while goods not on sale, below, are an error.
	role().base.set_money(10);
	const std::string before = State();
	const Common::MsgBuyGoodsItemRsp refused = Buy(9);
	EXPECT_EQ(refused.res(), 1u);
	EXPECT_EQ(refused.money(), 10u);
	EXPECT_EQ(refused.goodsinfo_size(), 0);
	EXPECT_EQ(State(), before);

	// Item and count are judged together: 1001 is refused with a count of 7 and with 0, and 4242
	// with a count of 1.
	for(const Common::MsgBuyGoodsItemReq &request : {BuyOf(1001, 7), BuyOf(4242, 1), BuyOf(1001, 0)})
	{
		SCOPED_TRACE(request.ShortDebugString());
		EXPECT_EQ(ErrorOf(Common::MSG_BUY_GOODSITEM_REQ, &request), ItemCommands::NotForSaleError);
		EXPECT_EQ(State(), before);
	}
}

TEST_F(ItemCommandsTest, EachRoleBuysWithItsOwnCurrency)
{
	const uint32_t first = roleId;
	const uint32_t second = NewPlayer("other", "Other", 2002);
	// Commands act for the role entered last, so the purchase below is the second role's, although
	// roleId still names the first.
	ASSERT_EQ(Enter(second).retcode(), 0u);
	ASSERT_EQ(Buy(1).res(), 0u);
	EXPECT_EQ(world.FindRole(first)->base.money(), LoginCommands::StartingMoney);
	EXPECT_LT(world.FindRole(second)->base.money(), LoginCommands::StartingMoney);
}
