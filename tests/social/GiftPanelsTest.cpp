/*
 * Drives the events panel and the first-recharge panel as a player would: a test opens one through
 * its hub button, taps widgets by name, then reads rows, the player's record and the notice text.
 * The fixture's helpers turn the panel's widgets into plain values that can be compared, such as
 * row names from the bottom up or slot positions with captions. For a claim the order matters: the
 * server's reply is set up first, the tap comes next, and the effects are read after exchange().
 * One test skips the panels and hands GiftLogic a reply directly.
 */
#include "Classes/core/CardLooks.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/PanelOf.h"
#include "Classes/social/ColorGiftLayer.h"
#include "Classes/social/GiftLogic.h"
#include "Classes/social/RechargeGift.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/core/BagRecords.h"
#include "tests/social/EventsWorld.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The helpers report problems with EXPECT and return null or an empty list, so a test must put
// ASSERT_TRUE on the panel before it goes on.
class GiftPanelsTest : public EventsWorld
{
protected:
	// The events panel the hub's button opened, or null (a test failure).
	ColorGiftLayer *openEvents()
	{
		// EXPECT, not ASSERT: a fatal assertion leaves with a bare return, which does not compile
		// in a function that returns a pointer.
		EXPECT_TRUE(openFromHub("btn_colorful_gift"));
		auto *panel = FindPanel<ColorGiftLayer>(LAYER_COLOR_GIFT);
		EXPECT_TRUE(panel && panel->getRoot() && panel->getGiftList()) << "the events panel with its list";
		director().stepFrames(1);
		// A panel without its list also comes back as null, so one ASSERT_TRUE in the caller
		// covers later uses of getGiftList().
		return panel && panel->getGiftList() ? panel : nullptr;
	}

	// Same contract as openEvents(), but this panel has no list to check, so a missing layout root
	// is what turns the result into null.
	RechargeGift *openRecharge()
	{
		EXPECT_TRUE(openFromHub("btn_recharge_gift"));
		auto *panel = FindPanel<RechargeGift>(LAYER_RECHARGE_GIFT);
		EXPECT_TRUE(panel && panel->getRoot()) << "the first-recharge panel with its layout";
		director().stepFrames(1);
		return panel && panel->getRoot() ? panel : nullptr;
	}

	// Searches the list as it stands now. A null panel or an unknown name gives null. Fetch the
	// row again after a tab change, because the tab replaces the rows.
	static eng::Widget *Row(ColorGiftLayer *panel, const std::string &name)
	{
		return panel ? panel->getGiftList()->getInnerContainer()->findByName(name) : nullptr;
	}

	// The rows of the list, by name, in their order from the bottom up.
	static std::vector<std::string> RowsFromTheBottom(ColorGiftLayer *panel)
	{
		// The height comes first in the pair, so sorting goes by y and falls back to the name when
		// two rows share a height.
		std::vector<std::pair<float, std::string>> rows;
		for(eng::Widget *row : panel->getGiftList()->getInnerContainer()->getWidgetChildren())
			rows.emplace_back(row->getPositionY(), row->getName());
		std::sort(rows.begin(), rows.end());
		std::vector<std::string> names;
		for(const auto &row : rows)
			names.push_back(row.second);
		return names;
	}

	// The reward slots of a row: x of each frame and its caption, left to right.
	static std::vector<std::pair<float, std::string>> Slots(eng::Widget *row)
	{
		std::vector<std::pair<float, std::string>> slots;
		// Slots are numbered from 1 and the count stops at the first number not found, so a slot
		// behind a gap would not be listed. The order is that of the numbers; x is only reported.
		// A null row gives an empty result, which fails the caller's comparison instead of
		// crashing.
		for(int k = 1; row && row->findByName("reward_" + std::to_string(k)); ++k)
		{
			eng::Widget *slot = row->findByName("reward_" + std::to_string(k));
			slots.emplace_back(slot->getPositionX(), TextIn(slot, "reward_name"));
		}
		return slots;
	}

	// A successful reply (res 0) with only coins and souls set. It is returned by value, so tests
	// can add items, equipment or a card before using it.
	static Common::MsgGetHuodongRsp Granted(uint32_t gold, uint32_t soul)
	{
		Common::MsgGetHuodongRsp reply;
		reply.set_res(0);
		reply.set_gold(gold);
		reply.set_soul(soul);
		return reply;
	}
};

} // namespace

TEST_F(GiftPanelsTest, TheLevelTabListsRowsByRequirementWithTheirClaimedAndLockedButtons)
{
	// Set before the panel opens, so that row 11 is built as claimed although the player's level
	// 20 is past its requirement of 10. No tab is tapped in this test: the level rows are what the
	// panel shows on opening.
	player().huodongs = {11};
	ColorGiftLayer *panel = openEvents();
	ASSERT_TRUE(panel);
	EXPECT_EQ(RowsFromTheBottom(panel), (std::vector<std::string>{"gift_15", "gift_14", "gift_13", "gift_12", "gift_11"}))
		<< "largest requirement at the bottom, so the list reads upwards from the top";
	// Rows stand one RowStep apart with the lowest at 0, so the fifth row from the bottom is at 4
	// steps and the container is 5 steps high.
	EXPECT_FLOAT_EQ(Row(panel, "gift_15")->getPositionY(), 0);
	EXPECT_FLOAT_EQ(Row(panel, "gift_11")->getPositionY(), 4 * ColorGiftLayer::RowStep);
	EXPECT_FLOAT_EQ(panel->getGiftList()->getInnerContainerSize().height, 5 * ColorGiftLayer::RowStep);

	struct Case
	{
		const char *row;
		const char *caption;
		bool claimable;
	};
	const Case cases[] = {
		{"gift_11", "主角等级达到10级", false}, // claimed
		{"gift_12", "主角等级达到20级", true},  // exactly the player's level
		{"gift_13", "主角等级达到30级", false}, // above it
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.row);
		eng::Widget *row = Row(panel, c.row);
		EXPECT_EQ(TextIn(row, "label_left"), c.caption);
		EXPECT_EQ(TextIn(row, "label_right"), "");
		EXPECT_EQ(Claimable(row, "btn_get_gift"), c.claimable);
		auto *button = In<eng::Button>(row, "btn_get_gift");
		ASSERT_TRUE(button);
		// The button carries its event id as text: substr(5) cuts "gift_" from "gift_12" and
		// leaves "12".
		EXPECT_EQ(button->getUserText(), std::string(c.row).substr(5));
		// A claimed row and a locked row share the disabled picture; the picture does not tell the
		// two apart.
		EXPECT_EQ(button->getDisplayImage(), c.claimable ? "ui/gift/colorful/btn_get_nomal.png"
		                                                 : "ui/gift/colorful/btn_get_disable.png");
	}
	// Claimed and locked rows are kept in the panel's own record as well, hence all five.
	EXPECT_EQ(panel->getLevelItems().size(), 5u);
}

TEST_F(GiftPanelsTest, RechargeRowsAreOpenUnlessClaimedAndVipRowsFollowTheVipLevel)
{
	// Event 2 plays the recharge row that was claimed earlier; row 5, which is not in this list,
	// has to stay open.
	player().huodongs = {2};
	ColorGiftLayer *panel = openEvents();
	ASSERT_TRUE(panel);
	ASSERT_TRUE(eng::UiDriver::tap("btn_recharge"));
	EXPECT_EQ(RowsFromTheBottom(panel), (std::vector<std::string>{"gift_5", "gift_4", "gift_3", "gift_2", "gift_1"}));
	EXPECT_TRUE(Claimable(Row(panel, "gift_5"), "btn_get_gift")) << "the server says whether 5000 were recharged";
	EXPECT_FALSE(Claimable(Row(panel, "gift_2"), "btn_get_gift")) << "claimed";
	EXPECT_EQ(TextIn(Row(panel, "gift_1"), "label_left"), "累计充值10元宝");

	ASSERT_TRUE(eng::UiDriver::tap("btn_vipgift"));
	EXPECT_EQ(Row(panel, "gift_5"), nullptr) << "the tab replaced the list";
	struct Case
	{
		const char *row;
		bool claimable;
	};
	// Rows 7 and 8 stand on either side of the limit. Row 7 asks for VIP 3 and is open at VIP 3,
	// so a level equal to the requirement is enough.
	for(const Case &c : {Case{"gift_6", true}, Case{"gift_7", true}, Case{"gift_8", false}, Case{"gift_10", false}})
		EXPECT_EQ(Claimable(Row(panel, c.row), "btn_get_gift"), c.claimable) << c.row << " at VIP 3";
	EXPECT_EQ(TextIn(Row(panel, "gift_7"), "label_left"), "VIP等级达到3级");
	EXPECT_EQ(panel->getVipItems().size(), 5u);
}

TEST_F(GiftPanelsTest, ARowShowsEachOfItsRewardsInItsSlotWithItsQualityLook)
{
	player().viplevel = 8;
	ColorGiftLayer *panel = openEvents();
	ASSERT_TRUE(panel);
	ASSERT_TRUE(eng::UiDriver::tap("btn_vipgift"));
	// 20000 coins, 40 souls, piece 3010, 1003|8 and card 1004.
	eng::Widget *row = Row(panel, "gift_9");
	// Names, icons and qualities are read from the config tables, so only the ids are fixed here
	// and a renamed item does not break the test.
	const GoodsItems piece = GoodsItemsConfig::GetInstance()->FindGoods(3010);
	const CailiaoItem pill = CailiaoItemsConfig::GetInstance()->FindItem(1003);
	const CardsItem card = CardsItemConfig::GetInstance()->FindCards(1004);
	// The first slot is at x 70 and each next one 100 further right, in the order coins, souls,
	// equipment, material, card. Coins show the bare amount, souls and materials add ×count, and
	// equipment and cards show only their name.
	EXPECT_EQ(Slots(row), (std::vector<std::pair<float, std::string>>{{70, "20000"}, {170, "魂魄×40"},
		{270, piece.name}, {370, pill.name + "×8"}, {470, card.card_name}}));
	eng::Widget *coins = In<eng::Widget>(row, "reward_1");
	EXPECT_EQ(ImageIn(coins, "reward_icon"), "ui/main/pic_copper.png");
	EXPECT_FLOAT_EQ(In<eng::Widget>(coins, "reward_icon")->getScaleX(), 2);
	EXPECT_EQ(ImageIn(row, "reward_1"), "ui/common/pic_cardbox_red.png") << "coins look legendary";
	EXPECT_EQ(In<eng::Text>(coins, "reward_name")->getColor(), eng::Color3B(255, 0, 255));
	// Each kind has its own icon folder. Equipment and materials use their icon field, but a card
	// uses icon_small here, while the first-recharge panel shows the large head from icon.
	EXPECT_EQ(ImageIn(In<eng::Widget>(row, "reward_3"), "reward_icon"), "icon/equip/" + piece.icon + ".png");
	EXPECT_EQ(ImageIn(In<eng::Widget>(row, "reward_4"), "reward_icon"), "icon/cailiao/" + pill.icon + ".png");
	EXPECT_EQ(ImageIn(In<eng::Widget>(row, "reward_5"), "reward_icon"), "ui/smallHead/" + card.icon_small + ".png");
	const CardLooks::ItemLook *look = CardLooks::ItemLookOf(piece.quality);
	// The look is a pointer and may be null, so it is asserted before its frame is read.
	ASSERT_TRUE(look);
	EXPECT_EQ(ImageIn(row, "reward_3"), look->frame) << "equipment looks as its quality";
}

TEST_F(GiftPanelsTest, OnlyTheRewardsARowHoldsAreShownAndAnUnreadableMaterialIsLeftOut)
{
	// The table is swapped before the panel opens. Events 21 and 22 belong to the level tab; 23
	// has a different type in its second field and must not show up there.
	UseEvents(EventRow(21, 4, 5, "gold=\"0\" equid=\"0\" soulitem=\"0\" item=\"1001|5\" carditem=\"0\"") +
		EventRow(22, 4, 6, "gold=\"300\" equid=\"0\" soulitem=\"0\" item=\"1001|x:1002|3\" carditem=\"0\"") +
		EventRow(23, 1, 10, "gold=\"300\" equid=\"0\" soulitem=\"0\" item=\"\" carditem=\"0\""));
	ColorGiftLayer *panel = openEvents();
	ASSERT_TRUE(panel);
	const std::string energyPill = CailiaoItemsConfig::GetInstance()->FindItem(1001).name;
	const std::string pill = CailiaoItemsConfig::GetInstance()->FindItem(1002).name;
	// Kinds with a zero value leave no gap: without souls and equipment the material moves up to
	// the second slot at x 170.
	EXPECT_EQ(Slots(Row(panel, "gift_21")), (std::vector<std::pair<float, std::string>>{{70, "0"}, {170, energyPill + "×5"}}))
		<< "coins show even when there are none";
	// Entries are separated by ':' and each is id|count. "1001|x" has no number for its count and
	// is dropped alone; "1002|3" after it is still read and takes the second slot.
	EXPECT_EQ(Slots(Row(panel, "gift_22")), (std::vector<std::pair<float, std::string>>{{70, "300"}, {170, pill + "×3"}}));
	EXPECT_TRUE(log.contains("event 22: material \"1001|x\"")) << "the entry left out is named";
	EXPECT_EQ(RowsFromTheBottom(panel), (std::vector<std::string>{"gift_22", "gift_21"}));

	ASSERT_TRUE(eng::UiDriver::tap("btn_vipgift"));
	EXPECT_TRUE(RowsFromTheBottom(panel).empty()) << "a tab without rows is empty";
	EXPECT_TRUE(panel->getVipItems().empty());
}

TEST_F(GiftPanelsTest, AClaimSendsItsRowAndAGrantIsRecordedFiledGrayedAndSummedUp)
{
	ColorGiftLayer *panel = openEvents();
	ASSERT_TRUE(panel);
	// Souls are 0 in this reply, and the notice checked below has no line for them.
	Common::MsgGetHuodongRsp granted = Granted(500, 0);
	*granted.add_items() = StackRecord(41, 1003, 4);
	*granted.add_items() = StackRecord(42, 1016, 2);
	answer(Common::MSG_GETHUODONG_REQ, Common::MSG_GETHUODONG_RSP, granted);
	// Every row has a button of the same name, so the path names the row first.
	ASSERT_TRUE(eng::UiDriver::tap("gift_12/btn_get_gift"));
	EXPECT_EQ(exchange(), (std::vector<int>{Common::MSG_GETHUODONG_REQ}));
	const auto sent = lastSent<Common::MsgGetHuodongRep>(Common::MSG_GETHUODONG_REQ);
	ASSERT_TRUE(sent);
	EXPECT_EQ(sent->packtype(), 4u) << "a level row";
	EXPECT_EQ(sent->id(), 12u);

	EXPECT_EQ(player().huodongs, (std::vector<uint32_t>{12}));
	// The player starts with 1000 coins, and 1000 + 500 gives 1500.
	EXPECT_EQ(player().gold, 1500u);
	EXPECT_FALSE(Claimable(Row(panel, "gift_12"), "btn_get_gift")) << "grayed in place";
	// The map is keyed by the stack's own number 41, not by its kind 1003. The count is asserted
	// first because operator[] adds a missing key.
	ASSERT_EQ(player().cailiaoMap.count(41), 1u);
	EXPECT_EQ(player().cailiaoMap[41].num, 4u);
	EXPECT_EQ(player().cailiaoMap[41].name, CailiaoItemsConfig::GetInstance()->FindItem(1003).name);
	EXPECT_EQ(player().cailiaoMap[42].num, 2u);
	// Coins come first, then one line for each granted stack in the order of the reply.
	EXPECT_EQ(notice(), "获得铜钱500\n获得" + CailiaoItemsConfig::GetInstance()->FindItem(1003).name + "×4\n获得" +
		CailiaoItemsConfig::GetInstance()->FindItem(1016).name + "×2\n");
	EXPECT_GE(eventsHub->refreshes, 1) << "the top bar shows the coins";
}

TEST_F(GiftPanelsTest, AGrantWithEquipmentAndACardFilesThemAndACardHeldIsReplaced)
{
	// The player already holds idx 7 as card 1001, and the reply brings the same idx as card 1004,
	// so filing must overwrite it.
	Cards held;
	held.idx = 7;
	held.cardid = 1001;
	player().updateCardInfo(held);
	Common::MsgGetHuodongRsp granted = Granted(0, 40);
	Common::StEquipInfo *piece = granted.add_equips();
	piece->set_uid(90);
	piece->set_id(3010);
	Common::StCardInfo *card = granted.mutable_cardinfo();
	card->set_idx(7);
	card->set_cardid(1004);
	// No button was tapped, so the fields that describe the pending claim are filled by hand. The
	// result handler takes the event to record from them, which is why 9 ends up in huodongs.
	GiftLogic::GetInstance()->huodongid = 9;
	GiftLogic::GetInstance()->packtype = GiftLogic::VipPack;
	GiftLogic::GetInstance()->RequestActivityResult(granted);

	EXPECT_EQ(player().sounum, 40u);
	ASSERT_EQ(player().equipMap.count(90), 1u);
	EXPECT_EQ(player().equipMap[90].id, 3010u);
	EXPECT_EQ(player().FindCard(7).cardid, 1004u) << "the card of that idx is replaced";
	const std::string pieceName = GoodsItemsConfig::GetInstance()->FindGoods(3010).name;
	const std::string cardName = CardsItemConfig::GetInstance()->FindCards(1004).card_name;
	// The coins are 0 and get no line, so the notice starts with the souls.
	EXPECT_EQ(notice(), "获得魂魄40\n获得" + pieceName + "×1\n获得" + cardName + "×1\n") << "souls, equipment, card";
	EXPECT_EQ(player().huodongs, (std::vector<uint32_t>{9}));
}

TEST_F(GiftPanelsTest, ARefusedOrUnknownResultShowsItsNoticeAndChangesNothing)
{
	struct Case
	{
		// Keeps a reply without res apart from one with res 0. Zero is the code of a grant, but a
		// reply that lacks the field must grant nothing.
		bool hasRes;
		uint32_t res;
		const char *notice;
	};
	const Case cases[] = {
		{true, 1, "该奖励已经领取过了"},
		{true, 2, "未达到领取条件"},
		{true, 3, ""},
		{false, 0, ""},
	};
	ColorGiftLayer *panel = openEvents();
	ASSERT_TRUE(panel);
	for(const Case &c : cases)
	{
		SCOPED_TRACE(testing::Message() << "res " << c.res << (c.hasRes ? "" : " missing"));
		Common::MsgGetHuodongRsp reply;
		if(c.hasRes)
			reply.set_res(c.res);
		// The refused replies carry coins and a stack on purpose; the unchanged 1000 coins and the
		// empty map show that they were ignored.
		reply.set_gold(700);
		*reply.add_items() = StackRecord(41, 1003, 4);
		answer(Common::MSG_GETHUODONG_REQ, Common::MSG_GETHUODONG_RSP, reply);
		ASSERT_TRUE(eng::UiDriver::tap("gift_12/btn_get_gift"));
		exchange();
		EXPECT_EQ(notice(), c.notice);
		EXPECT_TRUE(player().huodongs.empty());
		EXPECT_EQ(player().gold, 1000u);
		EXPECT_TRUE(player().cailiaoMap.empty());
		// The row has to stay open also because the next case taps the same button on the same
		// panel.
		EXPECT_TRUE(Claimable(Row(panel, "gift_12"), "btn_get_gift"));
		// Without this wait the text of case 2 could still be showing when case 3 expects no
		// notice.
		waitOutNotice();
	}
}

TEST_F(GiftPanelsTest, TheEnergyRowsOpenByVipLevelAndTheLastOnlyAtTwelve)
{
	struct Case
	{
		uint32_t vip;
		std::vector<bool> claimable;
	};
	// VIP 5 opens rows 0 to 2, and row 3 needs VIP 8 as its caption says. The last row is no
	// minimum but an exact match: open at 12, closed again at 13.
	const Case cases[] = {
		{0, {true, false, false, false, false}},
		{5, {true, true, true, false, false}},
		{12, {true, true, true, true, true}},
		{13, {true, true, true, true, false}},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(testing::Message() << "VIP " << c.vip);
		player().viplevel = c.vip;
		ColorGiftLayer *panel = openEvents();
		ASSERT_TRUE(panel);
		// Calls the tab's handler directly, with no sender, in place of a tap.
		panel->ShowEnergy(nullptr);
		std::vector<bool> claimable;
		for(int i = 0; i < ColorGiftLayer::EnergyRows; ++i)
		{
			eng::Widget *row = Row(panel, "energy_" + std::to_string(i));
			claimable.push_back(Claimable(row, "btn_get_energy"));
			// The tag equals the row's index, the same number an energy claim sends as its id.
			EXPECT_EQ(In<eng::Widget>(row, "btn_get_energy")->getTag(), i);
			// Energy rows are placed from the top down, starting at 680, unlike the gift rows,
			// whose lowest is at 0. Row 2 is at 680 minus two steps.
			EXPECT_FLOAT_EQ(row->getPositionY(), 680 - ColorGiftLayer::RowStep * static_cast<float>(i));
		}
		EXPECT_EQ(claimable, c.claimable);
		EXPECT_EQ(TextIn(Row(panel, "energy_0"), "label_left"), "每日12-14点、18-20点可免费领取2次体力");
		EXPECT_EQ(TextIn(Row(panel, "energy_3"), "label_left"), "VIP8每日可额外领取1次");
		// Each case opens its own panel through the hub, with rows for its own VIP level, so this
		// one has to go first.
		panel->CloseColorful(nullptr);
	}
}

TEST_F(GiftPanelsTest, AnEnergyClaimFillsUpToTheCapNeverLowersItAndAppliesAllItGrants)
{
	struct Case
	{
		uint32_t energy;
		uint32_t after;
	};
	ColorGiftLayer *panel = openEvents();
	ASSERT_TRUE(panel);
	ASSERT_TRUE(eng::UiDriver::tap("btn_energy"));
	// Leaves traces of an earlier claim of event 12, both in the list and as the last requested
	// id. An energy claim must not record that id a second time.
	player().huodongs = {12};
	GiftLogic::GetInstance()->huodongid = 12;
	// 60 is below the cap and rises to 120; 150 is already above it and must not drop.
	for(const Case &c : {Case{60, 120}, Case{150, 150}})
	{
		SCOPED_TRACE(c.energy);
		player().energy = c.energy;
		// Coins add up over both rounds, so each round compares with the amount held just before
		// its own claim.
		const uint32_t gold = player().gold;
		Common::MsgGetHuodongRsp granted = Granted(100, 5);
		*granted.add_items() = StackRecord(41, 1001, 1);
		answer(Common::MSG_GETHUODONG_REQ, Common::MSG_GETHUODONG_RSP, granted);
		ASSERT_TRUE(eng::UiDriver::tap("energy_0/btn_get_energy"));
		exchange();
		const auto sent = lastSent<Common::MsgGetHuodongRep>(Common::MSG_GETHUODONG_REQ);
		ASSERT_TRUE(sent);
		EXPECT_EQ(sent->packtype(), 5u);
		EXPECT_EQ(sent->id(), 0u) << "the row's index";
		EXPECT_EQ(player().energy, c.after);
		EXPECT_EQ(player().gold, gold + 100) << "an energy claim's coins count too";
		EXPECT_EQ(notice(), "体力已恢复至120\n获得铜钱100\n获得魂魄5\n获得" +
			CailiaoItemsConfig::GetInstance()->FindItem(1001).name + "×1\n") << "one message says all";
		EXPECT_EQ(player().huodongs, (std::vector<uint32_t>{12})) << "energy rows are not recorded";
		EXPECT_TRUE(Claimable(Row(panel, "energy_0"), "btn_get_energy")) << "and stay open";
		waitOutNotice();
	}
	// Both rounds grant one piece to stack 41, and the counts are added: 1 + 1 = 2.
	EXPECT_EQ(player().cailiaoMap[41].num, 2u);
}

TEST_F(GiftPanelsTest, WithoutARechargeTheGiftButtonClosesThePanelAndOpensTheShop)
{
	int shops = 0;
	// Registers a small shop in place of the real one. The factory counts its calls in a local
	// variable held by reference, so it may run only while this test body does.
	HubLinks::GetInstance().SetPanel(HUB_PANEL_STORE, [&shops] {
		++shops;
		eng::RefPtr<eng::Layout> shop = eng::Layout::create();
		shop->setName("test_shop");
		return eng::RefPtr<eng::Node>(shop);
	});
	player().isrecharge = 0;
	RechargeGift *panel = openRecharge();
	ASSERT_TRUE(panel);
	// The same button serves two purposes. With isrecharge 0 it shows the recharge picture and
	// leads to the shop; with 1 it shows the "get" picture and sends the claim.
	EXPECT_EQ(ImageIn(panel->getRoot(), "btn_recharge"), "ui/gift/recharge/btn_recharge_nomal.png");
	ASSERT_TRUE(eng::UiDriver::tap("btn_recharge"));
	EXPECT_EQ(FindPanel<RechargeGift>(LAYER_RECHARGE_GIFT), nullptr);
	EXPECT_EQ(shops, 1);
	EXPECT_TRUE(eventsHub->GetUILayer()->findByName("test_shop")) << "the shop joins the hub's widget layer";
	EXPECT_TRUE(server.getCommands().empty()) << "no claim";
}

TEST_F(GiftPanelsTest, AGrantedFirstRechargeClaimClosesThePanelAndTakesTheHubsButtonAway)
{
	// 1 means that the gift is waiting to be claimed; the grant sets it back to 0.
	player().isrecharge = 1;
	RechargeGift *panel = openRecharge();
	ASSERT_TRUE(panel);
	// Read the layout through this pointer only before the claim, because the grant closes the
	// panel.
	eng::Widget *root = panel->getRoot();
	const ActivityItems gift = ActivityConfigs::GetInstance()->FindItem(19);
	const GoodsItems piece = GoodsItemsConfig::GetInstance()->FindGoods(static_cast<uint32_t>(gift.equid));
	const CardsItem card = CardsItemConfig::GetInstance()->FindCards(static_cast<uint32_t>(gift.carditem));
	// The panel has one slot for materials and fills it with the first entry of the gift's list.
	const CailiaoItem first = CailiaoItemsConfig::GetInstance()->FindItem(gift.Materials().at(0).id);
	EXPECT_EQ(TextIn(root, "label_item_name"), std::to_string(gift.gold));
	EXPECT_EQ(ImageIn(root, "img_icon"), "ui/main/pic_copper.png");
	EXPECT_EQ(TextIn(root, "label_item_name_0"), "魂魄×" + std::to_string(gift.soulitem));
	EXPECT_EQ(TextIn(root, "label_item_name_1"), piece.name);
	EXPECT_EQ(ImageIn(root, "img_icon_1"), "icon/bigequip/" + piece.icon + ".png");
	EXPECT_EQ(ImageIn(root, "img_items_1"), CardLooks::ItemLookOf(piece.quality)->frame);
	EXPECT_EQ(TextIn(root, "label_item_name_2"), first.name);
	EXPECT_EQ(ImageIn(root, "img_items_2"), "ui/common/pic_cardbox_red.png");
	EXPECT_EQ(TextIn(root, "label_item_name_3"), card.card_name);
	EXPECT_EQ(ImageIn(root, "img_icon_3"), "ui/bigHead/" + card.icon + ".png");
	EXPECT_EQ(ImageIn(root, "btn_recharge"), "ui/gift/recharge/btn_get_nomal.png");

	answer(Common::MSG_GETHUODONG_REQ, Common::MSG_GETHUODONG_RSP, Granted(20000, 50));
	ASSERT_TRUE(eng::UiDriver::tap("btn_recharge"));
	exchange();
	const auto sent = lastSent<Common::MsgGetHuodongRep>(Common::MSG_GETHUODONG_REQ);
	ASSERT_TRUE(sent);
	EXPECT_EQ(sent->packtype(), 3u);
	EXPECT_EQ(sent->id(), 19u);
	EXPECT_EQ(player().huodongs, (std::vector<uint32_t>{19}));
	EXPECT_EQ(player().isrecharge, 0u);
	EXPECT_EQ(FindPanel<RechargeGift>(LAYER_RECHARGE_GIFT), nullptr) << "closed";
	// The button must go in two places: from the layout of the hub on screen, and, through the
	// hidden mark on its row, from hubs built later.
	EXPECT_EQ(eventsHub->layout->findByName("btn_recharge_gift"), nullptr) << "the hub's button is gone";
	// 1000 coins at the start plus the 20000 granted.
	EXPECT_EQ(player().gold, 21000u);
	EXPECT_TRUE(HubLinks::GetInstance().FindHubRow("btn_recharge_gift")->hidden())
		<< "and the next hub hides it";
}

TEST_F(GiftPanelsTest, AGiftTableWithoutTheFirstRechargeRowShowsEmptySlots)
{
	// The table holds only event 11, so the panel's lookup of event 19 finds nothing. The panel
	// must still open, with blank captions and icons, and report the gap in the log.
	UseEvents(EventRow(11, 4, 10, "gold=\"10\" equid=\"0\" soulitem=\"0\" item=\"\" carditem=\"0\""));
	RechargeGift *panel = openRecharge();
	ASSERT_TRUE(panel);
	for(const char *caption : {"label_item_name", "label_item_name_0", "label_item_name_1", "label_item_name_2",
			"label_item_name_3"})
		EXPECT_EQ(TextIn(panel->getRoot(), caption), "") << caption;
	for(const char *icon : {"img_icon", "img_icon_0", "img_icon_1", "img_icon_2", "img_icon_3"})
		EXPECT_EQ(ImageIn(panel->getRoot(), icon), "") << icon;
	EXPECT_TRUE(log.contains("no first-recharge gift"));
}

TEST_F(GiftPanelsTest, ClosingEitherPanelShowsTheHubAgain)
{
	for(const char *button : {"btn_colorful_gift", "btn_recharge_gift"})
	{
		SCOPED_TRACE(button);
		ASSERT_TRUE(openFromHub(button));
		director().stepFrames(1);
		// Hidden by hand, so that a visible layer after the tap can only be the work of closing
		// the panel.
		eventsHub->GetUILayer()->setVisible(false);
		ASSERT_TRUE(eng::UiDriver::tap(std::string(button) == "btn_colorful_gift" ? "btn_colorful_close" : "btn_recharge_close"));
		EXPECT_TRUE(eventsHub->GetUILayer()->isVisible());
		// No layer may stay registered, so the second round starts from the same state as the
		// first.
		EXPECT_EQ(LayerManager::GetInstance()->GetLayerCount(), 0u);
	}
}
