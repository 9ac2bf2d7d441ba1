/*
 * Checks the inventory service's requests and reply handlers against a fake server: what is sent,
 * how the player's records change, and which open panels are asked to redraw. Tests put stacks and
 * worn pieces into the shared player, then either call a request and decode what the server
 * received, or hand a reply straight to its result handler. A reply test that skips the request
 * first sets by hand what the service would have remembered, such as the place or the used stack.
 * Player and service are singletons, so looping tests reset whatever an earlier case could leave
 * behind.
 */
#include "Classes/core/BagLogic.h"

#include "Classes/core/BagView.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardDetailsView.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/CommonLayer.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/StrengthView.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/core/BagRecords.h"
#include "tests/support/ServedWorld.h"
#include "tests/support/StandInHub.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"
#include "Data.Struct.pb.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The three panels the replies refresh, recording what they are asked.
class RecordingBag : public CommonLayer, public BagView
{
public:
	void UpdateGold() override { calls.push_back("UpdateGold"); }
	void ShowCailiao() override { calls.push_back("ShowCailiao"); }
	void ShowWuqi() override { calls.push_back("ShowWuqi"); }
	void ShowHujia() override { calls.push_back("ShowHujia"); }
	void ShowFabao() override { calls.push_back("ShowFabao"); }

	// Call order is kept, so comparing the whole vector also catches an extra, missing or
	// reordered refresh.
	std::vector<std::string> calls;
};

class RecordingStrength : public CommonLayer, public StrengthView
{
public:
	void UpdateGold() override { calls.push_back("UpdateGold"); }
	// The arguments go into the text, so kind 1 with piece 501 is recorded as "UpdateEquip 1 501".
	void UpdateEquip(int kind, uint32_t uid) override
	{
		calls.push_back("UpdateEquip " + std::to_string(kind) + " " + std::to_string(uid));
	}

	std::vector<std::string> calls;
};

class RecordingDetails : public CommonLayer, public CardDetailsView
{
public:
	// Keeps a copy of each card passed in, so a test can count the calls as well as look at the
	// card.
	void SetCardInfo(const Cards &card) override { shown.push_back(card); }
	void showEquipUI(int mode) override { modes.push_back(mode); }

	std::vector<Cards> shown;
	std::vector<int> modes;
};

} // namespace

// The inventory service with the shipped tables, a fake game server behind
// the transport and a counting hub as the running scene.
class BagRequests : public ServedWorld
{
protected:
	// The tables are loaded before any record is parsed, because names are looked up in them. The
	// hub comes last: one frame is stepped after replaceScene so that it is the running scene,
	// which the final assertion confirms before a test opens panels on it.
	void SetUp() override
	{
		ServedWorld::SetUp();
		ASSERT_TRUE(CardsItemConfig::GetInstance()->init());
		ASSERT_TRUE(GoodsItemsConfig::GetInstance()->init());
		ASSERT_TRUE(CailiaoItemsConfig::GetInstance()->init());
		connect();
		hub = eng::Node::make<StandInHub>();
		director().replaceScene(hub.get());
		director().stepFrames(1);
		ASSERT_EQ(Hub::Running(), hub.get());
	}

	void TearDown() override
	{
		// The fixture gives up its own reference before the base class takes the world down.
		hub = nullptr;
		ServedWorld::TearDown();
	}

	// An open panel of that kind under `tag`, as its opener adds it.
	template <class Panel>
	eng::RefPtr<Panel> open(int tag)
	{
		// The returned reference lets the test read what the panel recorded, while the hub holds
		// it as a child under the given tag.
		eng::RefPtr<Panel> panel = CommonLayer::createWithTag<Panel>(tag);
		hub->addChild(panel.get(), 100);
		return panel;
	}

	// The request of that command the server received last, decoded.
	template <class Msg>
	const Msg *sent(int cmd)
	{
		// The exchange has to come before the lookup, so that a request just made has reached the
		// server. The result is null if no request of that command was received.
		exchange();
		// The shared pointer is kept in the fixture because the decoded message belongs to it: the
		// returned raw pointer is good only until the next call of sent.
		last = server.findLast(cmd);
		return last ? last->as<Msg>() : nullptr;
	}

	static void Hold(uint32_t uid, uint32_t id, uint32_t num)
	{
		// Goes through the same parsing as a server record. A stack already stored under this uid
		// is replaced, not added to.
		Cailiao stack;
		stack.paseMsg(StackRecord(uid, id, num));
		PlayerCard::GetAttribute()->cailiaoMap[uid] = stack;
	}

	// Card `idx` wearing `piece` (already in the bag) in its place.
	static void Wear(uint32_t idx, uint32_t cardId, const Common::StEquipInfo &piece)
	{
		// The function is static and cannot reach the fixture's member, so it fetches the player
		// itself.
		PlayerCard &player = *PlayerCard::GetAttribute();
		Common::StCardInfo record = CardRecord(idx, cardId);
		Common::StEquipInfo worn = piece;
		// The wearer is written into the piece before it is copied to the card's slot and to the
		// bag, so both agree on who wears it. Place 1 fills the weapon, 2 the clothes, and any
		// other value the third slot.
		worn.set_cardidx(idx);
		worn.set_cardid(cardId);
		*(piece.place() == 1 ? record.mutable_weapon() : piece.place() == 2 ? record.mutable_clothes() : record.mutable_adder()) = worn;
		Cards card;
		card.paseMsg(record);
		player.updateCardInfo(card);
		Goods held;
		held.paseMsg(worn);
		player.equipMap[held.uid] = held;
	}

	eng::RefPtr<StandInHub> hub;
	std::shared_ptr<const ReceivedRequest> last;
	// Both references are bound when the fixture is constructed, before SetUp runs.
	PlayerCard &player = *PlayerCard::GetAttribute();
	BagLogic &bag = *BagLogic::GetInstance();
};

TEST_F(BagRequests, EquipTakesOffOnlyThePieceTheCardWearsThere)
{
	Wear(11, 2001, PieceRecord(501, 3001, 1));
	// Only the uid is set: this piece is held but worn by nobody.
	player.equipMap[502].uid = 502;
	struct Case
	{
		int place;
		uint32_t card;
		uint32_t uid;
		uint32_t optype;
		const char *why;
	};
	// Type 1 takes off and 0 puts on. Card, place and uid must all match for a 1: card 11 wears
	// 501 in place 1, so changing any one of the three gives 0. Unknown places and cards are still
	// sent.
	const Case cases[] = {
		{1, 11, 501, 1, "the worn piece comes off"},
		{1, 11, 502, 0, "another piece goes on"},
		{2, 11, 501, 0, "the piece is not worn in that place"},
		{4, 11, 501, 0, "no such place"},
		{1, 99, 501, 0, "a card the player does not hold"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		bag.requestOnEquip(c.place, c.card, c.uid);
		const auto *request = sent<Common::MsgCardEquipPlaceReq>(Common::MSG_CARDEQUIPPLACE_REQ);
		ASSERT_NE(request, nullptr);
		EXPECT_EQ(request->cardid(), c.card);
		EXPECT_EQ(request->bagequipuid(), c.uid);
		EXPECT_EQ(request->optype(), c.optype);
		// The place is remembered for the reply handler, even when it is the unknown place 4.
		EXPECT_EQ(bag.equipPlace, c.place);
	}
}

TEST_F(BagRequests, EquipReplyMovesThePieceBetweenCardsAndRedrawsTheDetails)
{
	// Card B (idx 12) wears X (501); Y (502) is worn by card A (idx 11). B
	// takes Y: the server hands A the piece B wore.
	Wear(12, 2002, PieceRecord(501, 3001, 1));
	Wear(11, 2001, PieceRecord(502, 3002, 1));
	// Builds the slot lists before the reply, so that the size taken next is a baseline.
	bag.parseEquip();
	const size_t weaponsBefore = player.weaponMap.size();
	eng::RefPtr<RecordingDetails> details = open<RecordingDetails>(LAYER_PARTNER_INFO);
	// Stands for the place an earlier request would have stored. It comes back below as the mode
	// given to showEquipUI.
	bag.equipPlace = 1;

	Common::MsgCardEquipPlaceRsp reply;
	reply.set_res(0);
	reply.set_fighting(4321);
	*reply.mutable_card() = CardRecord(12, 2002);
	*reply.mutable_card()->mutable_weapon() = PieceRecord(502, 3002, 1, 12, 2002);
	*reply.mutable_card2() = CardRecord(11, 2001);
	*reply.mutable_card2()->mutable_weapon() = PieceRecord(501, 3001, 1, 11, 2001);
	*reply.mutable_equipinfo() = PieceRecord(502, 3002, 1, 12, 2002);
	bag.requestOnEquipResult(reply);

	EXPECT_EQ(player.FindEquip(502).cardidx, 12u) << "Y as B describes it";
	// The reply's single piece record is 502, so the new wearer of 501 can only come from the
	// weapon inside the second card.
	EXPECT_EQ(player.FindEquip(501).cardidx, 11u) << "X as A describes it";
	ASSERT_TRUE(player.FindCard(12).weapon);
	EXPECT_EQ(player.FindCard(12).weapon->uid, 502u);
	ASSERT_TRUE(player.FindCard(11).weapon);
	EXPECT_EQ(player.FindCard(11).weapon->uid, 501u);
	EXPECT_EQ(player.fighting, 4321u);
	// Two cards changed, yet the hub is refreshed once for the whole reply.
	EXPECT_EQ(hub->refreshes, 1);
	EXPECT_EQ(player.weaponMap.size(), weaponsBefore) << "the slot lists wait for the inventory's next build";
	// The panel receives only the reply's first card, idx 12, and not the one that got the
	// exchanged piece.
	ASSERT_EQ(details->shown.size(), 1u);
	EXPECT_EQ(details->shown[0].idx, 12u);
	EXPECT_EQ(details->modes, std::vector<int>{1});
}

TEST_F(BagRequests, TakingOffLeavesTheCardWithoutThePiece)
{
	Wear(12, 2002, PieceRecord(501, 3001, 1));
	bag.equipPlace = 1;
	Common::MsgCardEquipPlaceRsp reply;
	reply.set_res(0);
	*reply.mutable_card() = CardRecord(12, 2002);
	*reply.mutable_equipinfo() = PieceRecord(501, 3001, 1);
	// The card record has no weapon and the piece record has card index 0. The handler must
	// replace the card as a whole, since merging would leave the old weapon in its slot.
	bag.requestOnEquipResult(reply);

	EXPECT_FALSE(player.FindCard(12).weapon) << "the slot the record leaves out is empty";
	EXPECT_EQ(player.FindEquip(501).cardidx, 0u);
	EXPECT_EQ(player.FindEquip(501).cardid, 0u);
}

TEST_F(BagRequests, RefusedOrIncompleteEquipRepliesChangeOnlyWhatTheyCarry)
{
	Wear(12, 2002, PieceRecord(501, 3001, 1));
	eng::RefPtr<RecordingDetails> details = open<RecordingDetails>(LAYER_PARTNER_INFO);
	bag.equipPlace = 1;

	// Refused: the piece the server sent is stored, nothing else.
	Common::MsgCardEquipPlaceRsp refused;
	refused.set_res(3);
	*refused.mutable_equipinfo() = PieceRecord(501, 3001, 1, 12, 2002);
	// Level 9 marks this record: PieceRecord gives level 1, so a 9 in the bag proves that the
	// refused reply's piece was stored.
	refused.mutable_equipinfo()->set_level(9);
	*refused.mutable_card() = CardRecord(12, 2002);
	bag.requestOnEquipResult(refused);
	EXPECT_EQ(player.FindEquip(501).level, 9u);
	EXPECT_TRUE(player.FindCard(12).weapon) << "the card is not touched";
	EXPECT_EQ(hub->refreshes, 0);

	// No result at all is no reply to act on.
	Common::MsgCardEquipPlaceRsp unanswered;
	*unanswered.mutable_equipinfo() = PieceRecord(501, 3001, 1);
	// An unset number ordinarily reads as zero, the success code, so presence has to be tested.
	// Storing this record would take the piece from level 9 back to 1.
	bag.requestOnEquipResult(unanswered);
	EXPECT_EQ(player.FindEquip(501).level, 9u);

	// A success without the card keeps what the details panel shows.
	Common::MsgCardEquipPlaceRsp cardless;
	cardless.set_res(0);
	bag.requestOnEquipResult(cardless);
	// The count runs over all three replies, so this one success accounts for the single refresh.
	EXPECT_EQ(hub->refreshes, 1);
	EXPECT_TRUE(details->shown.empty());
}

TEST_F(BagRequests, StrengthenAsksForTheChosenPieceWhereverItIs)
{
	Wear(12, 2002, PieceRecord(501, 3001, 1));
	player.equipMap[502].uid = 502;
	// Place 3 differs from the place 1 set before each request, which makes the correction
	// visible.
	player.equipMap[502].place = 3;
	struct Case
	{
		uint32_t uid;
		bool sends;
		uint32_t pos;
		bool withCard;
		int place;
		const char *why;
	};
	// Position 1 means worn and 2 means in the bag. The place column is what the service holds
	// afterwards: piece 502 moves it from 1 to 3, while an unknown uid leaves it at 1.
	const Case cases[] = {
		{0, false, 0, false, 1, "no piece chosen"},
		{777, false, 0, false, 1, "a piece no longer held"},
		{502, true, 2, false, 3, "a piece in the bag"},
		{501, true, 1, true, 1, "a worn piece names its card"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// Without this, the lookup could return a request from an earlier case and hide that
		// nothing was sent.
		server.clearRequests();
		bag.strengthenPlace = 1;
		bag.strengthenUid = c.uid;
		bag.requestStrengthen();
		const auto *request = sent<Common::MsgUpEquipReq>(Common::MSG_UPEQUIP_REQ);
		ASSERT_EQ(request != nullptr, c.sends);
		EXPECT_EQ(bag.strengthenPlace, c.place);
		if(!request)
			continue;
		EXPECT_EQ(request->equipuid(), c.uid);
		EXPECT_EQ(request->pos(), c.pos);
		// Presence is checked apart from the value, because an absent card id and an explicit zero
		// read the same.
		EXPECT_EQ(request->has_cardid(), c.withCard);
		EXPECT_EQ(request->cardid(), c.withCard ? 12u : 0u);
	}
}

TEST_F(BagRequests, StrengthenReplyStoresThePieceAndTheCoins)
{
	Wear(12, 2002, PieceRecord(501, 3001, 1));
	player.gold = 5000;
	eng::RefPtr<RecordingStrength> panel = open<RecordingStrength>(LAYER_STRENGTH);
	bag.strengthenUid = 501;
	bag.strengthenPlace = 1;

	struct Refusal
	{
		uint32_t res;
		const char *notice;
	};
	// An empty key means that no notice is expected, as for the unlisted result 7.
	for(const Refusal &r : {Refusal{1, "MONGEY_LESS"}, Refusal{2, "QIANGHUA_LV"}, Refusal{3, "QIANGHUA_LVUP"}, Refusal{7, ""}})
	{
		SCOPED_TRACE(r.res);
		// Drops the notice of the previous case, so that the text read below belongs to this
		// reply.
		SystemLayer::Destroy();
		Common::MsgUpEquipRsp reply;
		reply.set_res(r.res);
		*reply.mutable_equip() = PieceRecord(501, 3001, 1, 12, 2002);
		reply.mutable_equip()->set_level(2);
		// Level 2 and 10 coins would both show up if a refusal were applied; the checks expect
		// level 1 and 5000.
		reply.set_glod(10);
		bag.requestStrengthenResult(reply);
		EXPECT_EQ(notice(), *r.notice ? lang(r.notice) : std::string());
		EXPECT_EQ(player.gold, 5000u);
		EXPECT_EQ(player.FindEquip(501).level, 1u);
		EXPECT_TRUE(panel->calls.empty());
	}

	Common::MsgUpEquipRsp reply;
	reply.set_res(0);
	*reply.mutable_equip() = PieceRecord(501, 3001, 1, 12, 2002);
	reply.mutable_equip()->set_level(2);
	// This is the new balance, not a difference: 5000 becomes 4880. The reply to using an item
	// works the other way and adds its coins.
	reply.set_glod(4880);
	Common::StCardInfo card = CardRecord(12, 2002);
	*card.mutable_weapon() = reply.equip();
	// Differs from the reply's own 1234 so that the player's total cannot be taken from the card
	// unnoticed.
	card.set_fighting(999);
	*reply.mutable_cardinfo() = card;
	reply.set_fighting(1234);
	bag.requestStrengthenResult(reply);

	EXPECT_EQ(player.FindEquip(501).level, 2u);
	// A piece lives in three copies: the bag map, the slot list and the wearer's card. One reply
	// must bring all of them to level 2, or screens would disagree.
	EXPECT_EQ(player.weaponMap.at(501).level, 2u) << "the slot lists follow";
	EXPECT_EQ(player.gold, 4880u);
	EXPECT_EQ(player.fighting, 1234u);
	ASSERT_TRUE(player.FindCard(12).weapon);
	EXPECT_EQ(player.FindCard(12).weapon->level, 2u) << "the wearer's copy of the piece too";
	EXPECT_EQ(panel->calls, (std::vector<std::string>{"UpdateGold", "UpdateEquip 1 501"}));
	EXPECT_GE(hub->refreshes, 1);
}

TEST_F(BagRequests, UseSendsTheKindUnlessTheEnergyIsFull)
{
	Hold(31, BagLogic::EnergyItem, 2);
	Hold(32, 1007, 1);
	struct Case
	{
		uint32_t uid;
		uint32_t energy;
		uint32_t sentItem;   // 0: nothing sent
		const char *notice;
		const char *why;
	};
	// The cap is 120 and only the energy item is held back by it: 119 still sends, 120 does not. A
	// stack that is gone sends nothing and shows no notice either.
	const Case cases[] = {
		{31, 119, BagLogic::EnergyItem, "", "below the cap"},
		{31, 120, 0, "ENERGY_FULL", "at the cap"},
		{31, 150, 0, "ENERGY_FULL", "above the cap"},
		{32, 150, 1007, "", "other items whatever the energy"},
		{33, 10, 0, "", "a stack no longer held"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		SystemLayer::Destroy();
		server.clearRequests();
		player.energy = c.energy;
		bag.requestUse(c.uid);
		const auto *request = sent<Common::MsgUseItemReq>(Common::MSG_USE_ITEM_REQ);
		EXPECT_EQ(request ? request->itemid() : 0u, c.sentItem);
		// The uid is remembered even when no request goes out.
		EXPECT_EQ(bag.useItemUid, c.uid);
		EXPECT_EQ(notice(), *c.notice ? lang(c.notice) : std::string());
	}
}

TEST_F(BagRequests, EnergyItemRaisesEnergyToTheCapAndNeverLowersIt)
{
	eng::RefPtr<RecordingBag> panel = open<RecordingBag>(LAYER_BAG);
	struct Case
	{
		uint32_t energy;
		uint32_t held;
		uint32_t after;
		const char *why;
	};
	// The energy is filled to 120 rather than raised by a fixed amount: 37 and 119 both end there,
	// while 200 is left alone.
	for(const Case &c : {Case{37, 2, 120, "up to the cap"}, Case{119, 1, 120, "the last one"},
			Case{200, 3, 200, "more than the cap stays"}})
	{
		SCOPED_TRACE(c.why);
		SystemLayer::Destroy();
		panel->calls.clear();
		player.cailiaoMap.clear();
		Hold(31, BagLogic::EnergyItem, c.held);
		player.energy = c.energy;
		bag.useItemUid = 31;
		Common::MsgUseItemRsp reply;
		reply.set_res(0);
		bag.requestUseResult(reply);
		EXPECT_EQ(player.energy, c.after);
		EXPECT_EQ(player.FindCailiao(31).num, c.held - 1);
		// The lookup gives a count of 0 for a missing stack, so the map is checked too: the last
		// item must remove the entry, not leave it at zero.
		EXPECT_EQ(player.cailiaoMap.count(31), c.held > 1 ? 1u : 0u);
		EXPECT_EQ(notice(), lang("CAILIAO_USE"));
		EXPECT_EQ(panel->calls, std::vector<std::string>{"ShowCailiao"});
	}
}

TEST_F(BagRequests, PackShowsEveryGainInOneMessageAndIsUsedUp)
{
	eng::RefPtr<RecordingBag> panel = open<RecordingBag>(LAYER_BAG);
	Hold(32, 1007, 2);
	Hold(33, 1005, 1);
	player.gold = 100;
	bag.useItemUid = 32;

	Common::MsgUseItemRsp reply;
	reply.set_res(0);
	*reply.add_equipinfo() = PieceRecord(601, 3001, 1);
	*reply.add_equipinfo() = PieceRecord(602, 3025, 3);
	*reply.add_goodsinfo() = StackRecord(33, 1005, 4);
	// Coins are added here, so 100 becomes 150.
	reply.set_gold(50);
	bag.requestUseResult(reply);

	EXPECT_EQ(player.equipMap.count(601), 1u);
	EXPECT_EQ(player.adderMap.count(602), 1u);
	EXPECT_EQ(player.FindCailiao(33).num, 5u) << "the gained count joins the held stack";
	EXPECT_EQ(player.FindCailiao(32).num, 1u) << "one pack used";
	EXPECT_EQ(player.gold, 150u);
	const std::string first = GoodsItemsConfig::GetInstance()->FindGoods(3001).name;
	const std::string second = GoodsItemsConfig::GetInstance()->FindGoods(3025).name;
	const std::string material = CailiaoItemsConfig::GetInstance()->FindItem(1005).name;
	// Gains are listed as pieces, then materials, then coins, and every line is given the same
	// total of 50 coins.
	EXPECT_EQ(notice(), LangFormat::Lang(LangFormat::GetEquip, first, 50u) + "\n" +
			LangFormat::Lang(LangFormat::GetEquip, second, 50u) + "\n" +
			LangFormat::Lang(LangFormat::GetGoods, material, 4u, 50u) + "\n" + LangFormat::Lang(LangFormat::GetGold, 50u));
	// Only lists that gained something are redrawn: place 1 gives ShowWuqi and place 3 ShowFabao.
	// Nothing arrived for place 2, so ShowHujia is absent.
	EXPECT_EQ(panel->calls, (std::vector<std::string>{"ShowCailiao", "ShowWuqi", "ShowFabao", "UpdateGold"}));
}

TEST_F(BagRequests, CoinBagIsUsedUpAndOtherKindsOnlyAddTheirCoins)
{
	struct Case
	{
		uint32_t item;
		uint32_t leftAfter;
		bool notices;
		const char *why;
	};
	// The coins are credited in all three cases, 10 + 5000 = 5010. What depends on the item's kind
	// is whether one is taken from the stack and whether a notice appears.
	const Case cases[] = {
		{1006, 1, true, "a bag of coins opens like any pack"},
		{1005, 2, false, "a material is not used from the bag"},
		{9999, 2, false, "an item the table lacks"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		SystemLayer::Destroy();
		player.cailiaoMap.clear();
		Hold(40, c.item, 2);
		player.gold = 10;
		bag.useItemUid = 40;
		Common::MsgUseItemRsp reply;
		reply.set_res(0);
		reply.set_gold(5000);
		bag.requestUseResult(reply);
		EXPECT_EQ(player.gold, 5010u);
		EXPECT_EQ(player.FindCailiao(40).num, c.leftAfter);
		EXPECT_EQ(notice(), c.notices ? LangFormat::Lang(LangFormat::GetGold, 5000u) : std::string());
	}
}

TEST_F(BagRequests, UseTakesFromTheFirstStackOfTheKindAsTheServerDoes)
{
	Hold(3, BagLogic::EnergyItem, 2);
	Hold(7, BagLogic::EnergyItem, 4);
	player.energy = 10;
	// Stack 7 is the one chosen, yet stack 3 of the same kind goes from 2 to 1 and stack 7 keeps
	// its 4. The chosen uid only tells the handler which kind was used.
	bag.useItemUid = 7;
	Common::MsgUseItemRsp reply;
	reply.set_res(0);
	bag.requestUseResult(reply);
	EXPECT_EQ(player.FindCailiao(3).num, 1u);
	EXPECT_EQ(player.FindCailiao(7).num, 4u);
}

TEST_F(BagRequests, RefusedUseChangesNothing)
{
	struct Case
	{
		uint32_t res;
		const char *notice;
	};
	for(const Case &c : {Case{1, "XIANZAHNFU_USE"}, Case{2, "PEIYANGDAN_USE"}, Case{6, ""}})
	{
		SCOPED_TRACE(c.res);
		SystemLayer::Destroy();
		player.cailiaoMap.clear();
		Hold(31, BagLogic::EnergyItem, 2);
		player.energy = 10;
		player.gold = 10;
		bag.useItemUid = 31;
		Common::MsgUseItemRsp reply;
		reply.set_res(c.res);
		// A refusal that carries coins shows that the result is checked before any gain is
		// applied.
		reply.set_gold(500);
		bag.requestUseResult(reply);
		EXPECT_EQ(notice(), *c.notice ? lang(c.notice) : std::string());
		EXPECT_EQ(player.energy, 10u);
		EXPECT_EQ(player.gold, 10u);
		EXPECT_EQ(player.FindCailiao(31).num, 2u);
	}
}
