#include "Classes/cards/PartnerLogic.h"

#include "Classes/cards/PartnerInfoView.h"
#include "Classes/cards/PartnerPanelView.h"
#include "Classes/cards/ResetSkillView.h"
#include "Classes/core/CommonLayer.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/PanelOf.h"
#include "tests/cards/CardsWorld.h"

#include <string>
#include <vector>

namespace {

// The calls a stand-in card panel received, in order.
using Calls = std::vector<std::string>;

// Stand-ins of the card panels the replies refresh: each records what it
// is asked to do.
class Collection : public CommonLayer, public PartnerPanelView
{
public:
	void updateMoney() override { calls.push_back("updateMoney"); }
	void updatePartner() override { calls.push_back("updatePartner"); }
	void updatePartnerSoul() override { calls.push_back("updatePartnerSoul"); }
	void UpdateStage(uint32_t idx) override { calls.push_back("UpdateStage " + std::to_string(idx)); }
	void cancelAdvanced() override { calls.push_back("cancelAdvanced"); }
	Calls calls;
};

// The arguments that tests compare are written into the recorded text, so "SetCardInfo 8" also
// proves which card was passed; showEquipUI leaves its argument out.
class Details : public CommonLayer, public PartnerInfoView
{
public:
	void SetCardInfo(const Cards &card) override { calls.push_back("SetCardInfo " + std::to_string(card.idx)); }
	void showEquipUI(int) override { calls.push_back("showEquipUI"); }
	void updateCardSkill(uint32_t skill) override { calls.push_back("updateCardSkill " + std::to_string(skill)); }
	void updateMoney() override { calls.push_back("updateMoney"); }
	void showCardIcon() override { calls.push_back("showCardIcon"); }
	void CancelReplace() override { calls.push_back("CancelReplace"); }
	Calls calls;
};

// Its SetCardInfo records the same text as the one in Details. In a drained list the two are told
// apart by position, since the calls of this panel come last.
class ReRoll : public CommonLayer, public ResetSkillView
{
public:
	void RandomSkill(uint32_t skill) override { calls.push_back("RandomSkill " + std::to_string(skill)); }
	void updateFreeCount() override { calls.push_back("updateFreeCount"); }
	void HiddenConfirm() override { calls.push_back("HiddenConfirm"); }
	void SetCardInfo(const Cards &card) override { calls.push_back("SetCardInfo " + std::to_string(card.idx)); }
	void updateCurrentSkill(uint32_t skill) override
	{
		calls.push_back("updateCurrentSkill " + std::to_string(skill));
	}
	Calls calls;
};

// Records nothing: the tests look at whether it is open, at its parent and at its z-order.
class Popup : public CommonLayer
{
};

class PartnerLogicTest : public CardsWorld
{
protected:
	PartnerLogic &logic() { return *PartnerLogic::GetInstance(); }

	// The card panels' factories, as the collection's feature supplies them.
	static void SupplyPanels()
	{
		// The re-roll panel gets no factory here; tests that need it open it themselves through
		// openAll.
		HubLinks &links = HubLinks::GetInstance();
		links.SetPanel(LAYER_PARTNER, PanelOf<Collection>(LAYER_PARTNER));
		links.SetPanel(LAYER_PARTNER_INFO, PanelOf<Details>(LAYER_PARTNER_INFO));
		links.SetPanel(LAYER_UPLEVELS, PanelOf<Popup>(LAYER_UPLEVELS));
	}

	// A stand-in panel open on the hub under its tag.
	template <class T>
	T *open(int tag)
	{
		// The hub holds the panel once it is added, so the returned pointer outlives this local
		// reference, but not the closing of the panel.
		eng::RefPtr<T> panel = CommonLayer::createWithTag<T>(tag);
		hub->addChild(panel, 10);
		return panel;
	}

	// The three panels the replies talk to, open.
	void openAll()
	{
		collection = open<Collection>(LAYER_PARTNER);
		details = open<Details>(LAYER_PARTNER_INFO);
		reroll = open<ReRoll>(LAYER_RESET_SKILL);
	}

	// Every call the open stand-ins received, and forgets them.
	Calls drain()
	{
		Calls all;
		// Goes through the panels in a fixed order: collection, details, re-roll. The result is
		// grouped by panel, so it shows the order of calls within a panel but not between two
		// panels. Panels the test did not open are null and skipped.
		for(Calls *calls : {collection ? &collection->calls : nullptr, details ? &details->calls : nullptr,
				reroll ? &reroll->calls : nullptr})
			if(calls)
			{
				all.insert(all.end(), calls->begin(), calls->end());
				calls->clear();
			}
		return all;
	}

	static Common::MsgCardBagRsp BagOf(int cards)
	{
		Common::MsgCardBagRsp reply;
		// Indices start at 1, so BagOf(2) holds cards 1 and 2, and BagOf(0) is a bag without
		// cards.
		for(int i = 1; i <= cards; ++i)
			*reply.add_cards() = Record(static_cast<uint32_t>(i), 1001, 1);
		return reply;
	}

	// These stay null until a test opens the panel and stores it. They do not own it, so drain
	// must not run once a stored panel has closed.
	Collection *collection = nullptr;
	Details *details = nullptr;
	ReRoll *reroll = nullptr;
};

} // namespace

TEST_F(PartnerLogicTest, TheCardBagIsAskedForUntilItsFirstReplyThenTheCollectionOpensAtOnce)
{
	SupplyPanels();
	logic().requestCardbag();
	// The reply may be registered after the request, because the exchange runs only inside
	// newCommands below.
	answer(Common::MSG_VIEW_CARDBAG_REQ, Common::MSG_VIEW_CARDBAG_RSP, BagOf(0));
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_VIEW_CARDBAG_REQ});
	// The flag records that a reply came, not that it held cards, so an empty bag sets it too.
	EXPECT_TRUE(logic().cardBagFetched);
	EXPECT_EQ(FindPanel<Collection>(LAYER_PARTNER), nullptr) << "a bag without cards opens nothing";

	// From now on the button opens the collection without a request.
	logic().requestCardbag();
	EXPECT_TRUE(newCommands().empty());
	Collection *shown = FindPanel<Collection>(LAYER_PARTNER);
	ASSERT_NE(shown, nullptr);
	EXPECT_EQ(shown->getParent(), hub.get());
	EXPECT_EQ(shown->getZOrder(), 10);
	EXPECT_TRUE(player().cardMap.empty()) << "the bag's cards are not taken";
}

TEST_F(PartnerLogicTest, TheFirstBagWithCardsOpensTheCollectionOnlyOnAHubAndWithItsPanel)
{
	// Without the feature's factories nothing supplies the collection.
	HubLinks::Destroy();
	logic().requestCardbagResult(BagOf(2));
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerCount(), 0u) << "no collection supplied yet: nothing opens";

	SupplyPanels();
	// The fixture's own reference has to go as well, or the hub would survive the change of scene.
	hub = nullptr;
	director().replaceScene(eng::Scene::create());
	// Lets the replaced scene take effect before the replies arrive.
	director().stepFrames(2);
	logic().requestCardbagResult(BagOf(2));
	logic().requestCardbag();
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerCount(), 0u) << "without a hub nothing opens";
	// The bag counts as fetched after the replies above, so requestCardbag tries to open the
	// collection and sends nothing.
	EXPECT_TRUE(newCommands().empty());
}

TEST_F(PartnerLogicTest, AdvancementAsksFromLevelFiveAndItsReplyFillsThePopupAndThePanels)
{
	SupplyPanels();
	openAll();
	// Levels 4 and 5 lie on either side of the limit: the first is refused with a notice, the
	// second is sent.
	Hold(7, 1001, 1, 1, 4);
	Hold(8, 1002, 0, 2, 5);
	logic().requetJinjie(7);
	EXPECT_EQ(notice(), lang("CARDJINJIELEVEL"));
	EXPECT_TRUE(newCommands().empty());
	ASSERT_EQ(logic().beforeCards.size(), 1u) << "kept before the check";
	EXPECT_EQ(logic().beforeCards[0].idx, 7u);
	logic().requetJinjie(99);
	EXPECT_TRUE(newCommands().empty()) << "a card not held";

	logic().requetJinjie(8);
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_UPSTAGE_CARD_REQ});
	EXPECT_EQ(lastSent<Common::MsgUpStageCardReq>(Common::MSG_UPSTAGE_CARD_REQ)->cardidx(), 8u);
	// The list is replaced and not appended to: after the refused card 7 it still holds one entry,
	// now card 8 at level 5.
	ASSERT_EQ(logic().beforeCards.size(), 1u);
	EXPECT_EQ(logic().beforeCards[0].level, 5u);

	Common::MsgUpStageCardRsp done;
	done.set_res(0);
	*done.mutable_cardinfo() = Record(8, 1002, 5);
	done.mutable_cardinfo()->set_stage(1);
	done.set_soulnum(2);
	done.set_fighting(4321);
	// The reply goes in directly, without an exchange, so what follows is the work of this method
	// alone.
	logic().jinJieResult(done);
	EXPECT_EQ(player().cardMap.at(8).stage, 1u);
	ASSERT_EQ(logic().afterCards.size(), 1u);
	EXPECT_EQ(logic().afterCards[0].stage, 1u);
	EXPECT_EQ(player().sounum, 2u);
	EXPECT_EQ(player().fighting, 4321u);
	EXPECT_EQ(drain(), (Calls{"updateMoney", "UpdateStage 8", "cancelAdvanced"}));
	ASSERT_NE(LayerManager::GetInstance()->GetLayerByTag(LAYER_UPLEVELS), nullptr);
	// The popup is a child of the collection, not of the hub, and its z-order of 999 is counted
	// among the collection's children.
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerByTag(LAYER_UPLEVELS)->getParent(), collection);
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerByTag(LAYER_UPLEVELS)->getZOrder(), 999);
	EXPECT_EQ(hub->refreshes, 1);

	// Without its card the reply opens no popup and stores none; a zero
	// power keeps the player's.
	LayerManager::GetInstance()->GetLayerByTag(LAYER_UPLEVELS)->closeLayer();
	done.clear_cardinfo();
	done.set_fighting(0);
	logic().jinJieResult(done);
	// The card kept from the previous advancement is dropped, so no stale result is left behind.
	EXPECT_TRUE(logic().afterCards.empty());
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerByTag(LAYER_UPLEVELS), nullptr);
	EXPECT_EQ(player().fighting, 4321u);
}

TEST_F(PartnerLogicTest, RefusalsShowTheirTextAndChangeNothing)
{
	openAll();
	Hold(8, 1002, 0);
	const uint32_t souls = player().sounum;
	struct Case
	{
		// The replies are wrapped in functions so that each runs inside the loop, after the
		// previous notice has been cleared.
		std::function<void()> reply;
		const char *key;
	};
	// The reply carries a new card and a soul count of 1 even when it refuses, so applying any of
	// it by mistake would show in the checks below.
	auto conversion = [](uint32_t res) {
		Common::MsgSoulConvertRsp reply;
		reply.set_res(res);
		*reply.mutable_cardinfo() = Record(9, 1003, 1);
		reply.set_sounum(1);
		return reply;
	};
	// Carries level 9 for card 8, which is held at level 5, so a refusal that was applied would
	// change the level.
	auto advancement = [](uint32_t res) {
		Common::MsgUpStageCardRsp reply;
		reply.set_res(res);
		*reply.mutable_cardinfo() = Record(8, 1002, 9);
		reply.set_soulnum(1);
		return reply;
	};
	const Case cases[] = {
		{[&] { logic().huanHuaResult(conversion(1)); }, "SOUL_LESS"},
		{[&] { logic().huanHuaResult(conversion(5)); }, "CARD_EXIST"},
		{[&] { logic().jinJieResult(advancement(1)); }, "SOUL_LESS"},
		{[&] { logic().jinJieResult(advancement(2)); }, "JINJIE_OVER"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.key);
		// Removes the last notice. SOUL_LESS is expected in two rows, and a text left over could
		// pass for the new one.
		SystemLayer::Destroy();
		c.reply();
		EXPECT_EQ(notice(), lang(c.key));
		EXPECT_EQ(player().cardMap.size(), 1u);
		EXPECT_EQ(player().cardMap.at(8).level, 5u);
		EXPECT_EQ(player().sounum, souls);
		EXPECT_TRUE(drain().empty());
	}

	// A reply without its result is no answer.
	SystemLayer::Destroy();
	// With its result set to 0 this reply would add card 9. Clearing that one field shows that the
	// presence of the result is checked, not just its value.
	Common::MsgSoulConvertRsp bare = conversion(0);
	bare.clear_res();
	logic().huanHuaResult(bare);
	EXPECT_EQ(notice(), "");
	EXPECT_EQ(player().cardMap.count(9), 0u);
}

TEST_F(PartnerLogicTest, SoulConversionStoresTheNewCardAndTheSoulPoints)
{
	openAll();
	Common::MsgSoulConvertRsp done;
	done.set_res(0);
	*done.mutable_cardinfo() = Record(9, 1003, 1);
	done.set_sounum(1);
	logic().huanHuaResult(done);
	ASSERT_EQ(player().cardMap.count(9), 1u);
	// Record sets no name, so the name has to be looked up by the card's kind, 1003.
	EXPECT_EQ(player().cardMap.at(9).name, "碧水仙子") << "the card table's name";
	EXPECT_EQ(player().sounum, 1u);
	EXPECT_EQ(notice(), lang("HUANHUA_SUCCEED"));
	EXPECT_EQ(drain(), Calls{"updateMoney"});
}

TEST_F(PartnerLogicTest, TheSoulListReplacesTheSoulsUnlessEmpty)
{
	openAll();
	Common::MsgViewSoulistRsp list;
	// Id 1004 comes twice, with 3 and then 9, to show which entry wins.
	for(auto [id, num] : {std::pair{1004u, 3u}, {1002u, 5u}, {1004u, 9u}})
	{
		Common::StCardSoul *soul = list.add_soullist();
		soul->set_soulid(id);
		soul->set_num(num);
	}
	// This stack is not in the reply. The size of 2 below proves that it was removed and not
	// merged with the list.
	Soulcards old;
	old.soulid = 1001;
	old.num = 1;
	player().AddSouls(old);
	logic().soulBagResul(list);
	ASSERT_EQ(player().soulMap.size(), 2u);
	EXPECT_EQ(player().soulMap.at(1004).num, 3u) << "the first entry of an id is kept";
	EXPECT_EQ(player().soulMap.at(1004).name, "铁臂金刚");
	EXPECT_EQ(player().soulMap.at(1002).num, 5u);

	logic().soulBagResul(Common::MsgViewSoulistRsp());
	EXPECT_EQ(player().soulMap.size(), 2u) << "an empty list leaves the souls";
	// The collection is told to redraw its souls after both replies, even though the empty one
	// changed nothing.
	EXPECT_EQ(drain(), (Calls{"updatePartnerSoul", "updatePartnerSoul"}));
}

TEST_F(PartnerLogicTest, DetailsOpenOverTheCollectionWhichHidesOnlyOnceTheyShow)
{
	SupplyPanels();
	collection = open<Collection>(LAYER_PARTNER);
	const Cards card = Hold(8, 1002, 0);
	logic().requestCardExpandInfo(card);
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_VIM_EXPANDCARD_REQ});
	EXPECT_EQ(lastSent<Common::MsgViewExpandCardReq>(Common::MSG_VIM_EXPANDCARD_REQ)->cardidx(), 8u);
	// The reply below is given no card index, so the card chosen at the request is kept here and
	// passed on to the details.
	EXPECT_EQ(logic().selectedCard.idx, 8u);

	Common::MsgViewExpandCardRsp expand;
	expand.set_skillnum(2);
	expand.set_sumnum(3);
	logic().requestCardExpandInfoResult(expand);
	EXPECT_EQ(logic().skillnum, 2);
	EXPECT_EQ(logic().sumnum, 3);
	Details *shown = FindPanel<Details>(LAYER_PARTNER_INFO);
	ASSERT_NE(shown, nullptr);
	EXPECT_EQ(shown->calls, Calls{"SetCardInfo 8"});
	// The details lie above the collection, which was added to the hub at 10.
	EXPECT_EQ(shown->getZOrder(), 100);
	EXPECT_FALSE(collection->isVisible());

	// Without a details panel to open the collection stays in sight.
	shown->closeLayer();
	// The first reply hid the collection. Showing it again lets the last check tell whether the
	// second reply hides it.
	collection->setVisible(true);
	HubLinks::Destroy();
	logic().requestCardExpandInfoResult(expand);
	EXPECT_TRUE(collection->isVisible());
}

TEST_F(PartnerLogicTest, ReRollsPastTheFreeOnesCostOneThreeFiveAndNeverBelowZero)
{
	openAll();
	// skillnum counts the re-rolls made and sumnum the free ones, so the fourth re-roll is the
	// first to be paid for.
	logic().skillnum = 0;
	logic().sumnum = 3;
	player().money = 7;
	Common::MsgRandomSkillRsp rolled;
	rolled.set_res(0);
	rolled.set_skillid(205);
	// Money after each of six re-rolls: three free, then 1, 3 and 5 (of the 3 left).
	const uint32_t after[] = {7, 7, 7, 6, 3, 0};
	for(uint32_t money : after)
	{
		SCOPED_TRACE(logic().skillnum);
		// The cost has to be read before the reply, because the reply raises skillnum and with it
		// the next price.
		const uint32_t announced = logic().NextReRollCost();
		const uint32_t before = player().money;
		logic().requestChangeSkillResult(rolled);
		EXPECT_EQ(player().money, money);
		// Takes away no more than the player had, as the charge does: for the last re-roll 3 -
		// min(3, 5) = 0.
		EXPECT_EQ(before - std::min(before, announced), money) << "the cost announced is the cost charged";
	}
	EXPECT_EQ(logic().skillnum, 6);
	EXPECT_EQ(hub->refreshes, 3) << "the top bar after each paid one";
	const Calls calls = drain();
	EXPECT_EQ(std::count(calls.begin(), calls.end(), "RandomSkill 205"), 6);
	EXPECT_EQ(std::count(calls.begin(), calls.end(), "updateCardSkill 205"), 6);
	EXPECT_EQ(std::count(calls.begin(), calls.end(), "updateFreeCount"), 6);
	EXPECT_EQ(std::count(calls.begin(), calls.end(), "updateMoney"), 6 + 3) << "details always, collection when paid";

	rolled.set_res(1);
	logic().requestChangeSkillResult(rolled);
	EXPECT_EQ(notice(), lang("YUANBAO_LESS"));
	EXPECT_EQ(logic().skillnum, 6);
	// A refusal neither counts as a re-roll nor reaches a panel, so the next price stays as it
	// was.
	EXPECT_TRUE(drain().empty());
}

TEST_F(PartnerLogicTest, KeepingOrDiscardingARollFollowsTheReplysOptype)
{
	openAll();
	Hold(8, 1002, 0);
	// Sets by hand what requestCardExpandInfo would have stored when the details were opened.
	logic().selectedCard = player().FindCard(8);
	logic().requestReplace(8, 1);
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_OKCANEL_SKILL_REQ});
	EXPECT_EQ(lastSent<Common::MsgOkCanelSkillReq>(Common::MSG_OKCANEL_SKILL_REQ)->optype(), 1u);

	Common::MsgOkCanelSkillRsp kept;
	kept.set_res(0);
	kept.set_optype(1);
	*kept.mutable_cardinfo() = Record(8, 1002, 5);
	kept.mutable_cardinfo()->set_giftsskill(207);
	logic().requestReplaceResult(kept);
	EXPECT_EQ(player().cardMap.at(8).giftsskill, 207u);
	// Read by panel: updatePartner is the collection's, the next two are the details', and the
	// last two the re-roll's. Both open card screens therefore get the updated card.
	EXPECT_EQ(drain(), (Calls{"updatePartner", "SetCardInfo 8", "showCardIcon", "HiddenConfirm", "SetCardInfo 8"}));

	// The reply's optype decides, whatever the request said.
	Common::MsgOkCanelSkillRsp discarded;
	discarded.set_res(0);
	discarded.set_optype(2);
	logic().requestReplaceResult(discarded);
	EXPECT_EQ(drain(), (Calls{"CancelReplace", "HiddenConfirm", "updateCurrentSkill 0"}));

	kept.clear_cardinfo();
	// Result and optype still say that the skill is kept; with the card gone there is nothing to
	// store and no panel is called.
	logic().requestReplaceResult(kept);
	discarded.set_res(1);
	logic().requestReplaceResult(discarded);
	EXPECT_TRUE(drain().empty()) << "no card, or a refusal: nothing";
	EXPECT_EQ(player().cardMap.at(8).giftsskill, 207u);
}

TEST_F(PartnerLogicTest, AResolvedCardGoesWithItsDetailsWhateverItsSoulPoints)
{
	collection = open<Collection>(LAYER_PARTNER);
	// Hidden as it would be behind open details, so that the later check proves the reply brings
	// it back.
	collection->setVisible(false);
	// The pointer is not stored, because the reply closes this panel and drain must not follow it
	// afterwards.
	open<Details>(LAYER_PARTNER_INFO);
	Hold(8, 1002, 0);
	Hold(9, 1003, 0);
	logic().requestResolveCardByIdx(8);
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_FENJIECARDREQ});
	// The index is kept from the request, and the reply below, which sets only a result and soul
	// points, removes card 8 by it.
	EXPECT_EQ(logic().resolveIdx, 8u);

	Common::MsgFenjieRsp done;
	done.set_ret(0);
	done.set_soulnum(0);
	logic().resvResolveCardByIdx(done);
	EXPECT_EQ(notice(), lang("RESOLVE_SUCCEED"));
	EXPECT_EQ(player().cardMap.count(8), 0u);
	EXPECT_EQ(player().cardMap.count(9), 1u);
	EXPECT_EQ(player().sounum, 6u) << "0 says nothing of the soul points";
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerByTag(LAYER_PARTNER_INFO), nullptr);
	EXPECT_TRUE(collection->isVisible());
	EXPECT_EQ(collection->calls, (Calls{"updateMoney", "updatePartner"}));

	struct Case
	{
		uint32_t ret;
		std::string shown;
	};
	// Codes 1 and 2 have their own texts; 7 stands for a code without one, which is shown by its
	// number.
	const Case refusals[] = {
		{1, lang("CARD_HAS_TO_FIGHT")},
		{2, lang("CARD_HAS_EQUIP")},
		{7, "ret Code:7"},
	};
	// Makes card 9 the one being resolved, so a refusal wrongly taken as success would remove a
	// card that is still held.
	logic().requestResolveCardByIdx(9);
	newCommands();
	for(const Case &c : refusals)
	{
		SCOPED_TRACE(c.ret);
		SystemLayer::Destroy();
		done.set_ret(c.ret);
		// Differs from the 6 points the player has, so a refusal that stored it would be noticed.
		done.set_soulnum(40);
		logic().resvResolveCardByIdx(done);
		EXPECT_EQ(notice(), c.shown);
		EXPECT_EQ(player().cardMap.count(9), 1u);
		EXPECT_EQ(player().sounum, 6u);
	}
}

TEST_F(PartnerLogicTest, FormationMovesExchangeTheStateOfTwoHeldCards)
{
	struct Case
	{
		uint32_t bagA, placeA, bagB, placeB;
		uint32_t wantBagA, wantPlaceA, wantBagB, wantPlaceB;
		const char *why;
	};
	// In the second row card 1 starts at isbag 1, place 2, and card 2 at isbag 2, place 0. After
	// the move card 1 has 2 and 0, and card 2 has 1 and 2: both fields move together.
	const Case cases[] = {
		{1, 2, 1, 4, 1, 4, 1, 2, "two formation cards swap places"},
		{1, 2, 2, 0, 2, 0, 1, 2, "the reserve card takes the place"},
		{2, 0, 1, 3, 1, 3, 2, 0, "the other way round"},
		{2, 0, 2, 0, 2, 0, 2, 0, "two reserve cards stay"},
		{0, 0, 1, 1, 0, 0, 1, 1, "an isbag the table does not know"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		Cards a = Hold(1, 1001, c.placeA);
		Cards b = Hold(2, 1002, c.placeB);
		// Hold derives isbag from the place and gives 1 or 2. The row's value replaces it, since
		// the last row needs a 0.
		a.isbag = c.bagA;
		b.isbag = c.bagB;
		player().updateCardInfo(a);
		player().updateCardInfo(b);
		EXPECT_TRUE(logic().changeXianzhanStatus(1, 2));
		EXPECT_EQ(player().cardMap.at(1).isbag, c.wantBagA);
		EXPECT_EQ(player().cardMap.at(1).place, c.wantPlaceA);
		EXPECT_EQ(player().cardMap.at(2).isbag, c.wantBagB);
		EXPECT_EQ(player().cardMap.at(2).place, c.wantPlaceB);
	}
	// Index 0 on either side is rejected with false, whereas an absent card below still gives
	// true.
	EXPECT_FALSE(logic().changeXianzhanStatus(0, 2));
	EXPECT_FALSE(logic().changeXianzhanStatus(1, 0));
	EXPECT_TRUE(logic().changeXianzhanStatus(1, 99)) << "an absent card changes nothing";
	EXPECT_EQ(player().cardMap.at(1).place, 0u);

	Hold(3, 1003, 0);
	EXPECT_TRUE(logic().changePlace(3, 5));
	EXPECT_EQ(player().cardMap.at(3).place, 5u);
	// Hold put the card in reserve with isbag 2; moving it to a place also marks it as a formation
	// card.
	EXPECT_EQ(player().cardMap.at(3).isbag, 1u);
	EXPECT_TRUE(logic().changePlace(99, 5));
	// The map must not gain an empty entry from the lookup of a card that is not held.
	EXPECT_EQ(player().cardMap.count(99), 0u);
}

TEST_F(PartnerLogicTest, TakingSoulsFindsTheStackFirst)
{
	Soulcards souls;
	souls.soulid = 1004;
	souls.num = 4;
	player().AddSouls(souls);
	// The result is 0 when the player has no stack of that id, and 1 when souls were taken.
	EXPECT_EQ(logic().processSoul(1005, 1), 0);
	// Taking 3 of 4 leaves a stack of 1. Taking that last one removes the entry, so no stack of
	// zero stays in the map.
	EXPECT_EQ(logic().processSoul(1004, 3), 1);
	EXPECT_EQ(player().soulMap.at(1004).num, 1u);
	EXPECT_EQ(logic().processSoul(1004, 1), 1);
	EXPECT_EQ(player().soulMap.count(1004), 0u);
}
