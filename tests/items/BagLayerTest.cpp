/*
 * Opens the bag panel as a player would, from the hub or from a card's equipment slot, and checks
 * its rows, tabs and requests. Each test first files stacks, pieces and cards through the
 * ItemsWorld helpers, then opens the bag and looks widgets up by name. The order matters, because
 * a page is built from the inventory once and later additions show only after a rebuild. Requests
 * leave on a tap and are answered when exchange() runs, so a check can be placed before or after
 * the server's reply.
 */
#include "Classes/items/BagLayer.h"

#include "Classes/items/StrengthLayer.h"
#include "tests/items/ItemsWorld.h"

#include <string>
#include <vector>

namespace {

// Pages are numbered from 1: materials, weapons, armour. For equipment the page is the slot kind
// plus one, so kind 2 opens page 3.
class BagLayerTest : public ItemsWorld
{
protected:
	BagLayer *openBag()
	{
		// A failed assertion in openFromHub leaves only that helper, and this function still
		// returns, possibly with null. Hence the ASSERT_TRUE(bag) in the tests.
		openFromHub("btn_packet");
		return Registered<BagLayer>(LAYER_BAG);
	}

	// The names of a list's rows, left to right.
	static std::vector<std::string> RowNames(eng::ScrollView *list)
	{
		// A null list gives an empty result instead of a crash, so a missing page shows up as a
		// failed comparison wherever rows are expected.
		std::vector<std::string> names;
		if(list)
			for(eng::Widget *row : list->getInnerContainer()->getWidgetChildren())
				names.push_back(row->getName());
		return names;
	}
};

} // namespace

TEST_F(BagLayerTest, TheHubOpensTheMaterialsPageOverItsButtons)
{
	// Filed before the bag opens, because opening builds the materials page.
	HoldStack(5, BagLogic::EnergyItem, 3);
	BagLayer *bag = openBag();
	ASSERT_TRUE(bag);
	EXPECT_EQ(bag->getParent(), hub.get());
	EXPECT_EQ(bag->getZOrder(), BagLayer::ZOrder);
	EXPECT_TRUE(hub->GetUILayer()->isVisible()) << "the hub's buttons stay";
	EXPECT_EQ(bag->GetCurrentPage(), 1);
	EXPECT_EQ(bag->GetEquipKind(), 0);
	// The label names run across the builder's: label_gold shows the 500 given as Money,
	// label_copper the 20000 given as Gold.
	EXPECT_EQ(TextIn(bag->GetRootWidget(), "label_gold"), "500");
	EXPECT_EQ(TextIn(bag->GetRootWidget(), "label_copper"), "20000");
	EXPECT_TRUE(Shown(bag->GetScrollViewByPageIndex(1)));
	EXPECT_FALSE(Shown(bag->GetScrollViewByPageIndex(2)));
	EXPECT_EQ(ImageIn(bag->GetRootWidget(), "menu_tab/tab_selected"), "ui/bag/btn_cailiao_selected.png");

	// A row is named after its item id and its texts come from the config table, so the expected
	// values are read from the same table instead of being written out.
	eng::Widget *row = In<eng::Widget>(bag->GetScrollViewByPageIndex(1), "item_1001");
	ASSERT_TRUE(row);
	const CailiaoItem item = CailiaoItemsConfig::GetInstance()->FindItem(BagLogic::EnergyItem);
	EXPECT_EQ(TextIn(row, "label_cailiao_name"), item.name);
	EXPECT_EQ(TextIn(row, "label_num"), "3");
	EXPECT_EQ(TextIn(row, "label_des"), item.info);
	EXPECT_EQ(ImageIn(row, "icon_item"), "icon/cailiao/" + item.icon + ".png");

	tap("btn_close");
	EXPECT_FALSE(Registered<BagLayer>(LAYER_BAG));
	EXPECT_TRUE(hub->GetUILayer()->isVisible());
}

TEST_F(BagLayerTest, ListsHoldEveryRowInUidOrder)
{
	// Ten stacks, two of one item, one that is not used from the bag.
	for(uint32_t uid = 1; uid <= 10; ++uid)
		HoldStack(uid, uid == 10 ? BagLogic::EnergyItem : uid == 3 ? 1016 : 1006, uid);
	// Uids 1 to 10 hold item 1006, except 3 (item 1016) and 10 (the energy item), and each count
	// equals its uid. Sorting by item id, or by uid as text, would bring uid 10 to one of the
	// first two rows, which the name checks below rule out.
	BagLayer *bag = openBag();
	ASSERT_TRUE(bag);
	eng::ScrollView *list = bag->GetScrollViewByPageIndex(1);
	ASSERT_TRUE(list);
	const std::vector<eng::Widget *> rows = list->getInnerContainer()->getWidgetChildren();
	ASSERT_EQ(rows.size(), 10u);
	EXPECT_EQ(rows[0]->getName(), "item_1006");
	EXPECT_EQ(rows[1]->getName(), "item_1006") << "one row per stack, named after its item";
	EXPECT_EQ(rows[9]->getPosition().x, 9 * BagLayer::MaterialStep);
	// Row 9 starts at 9 steps and needs one more, so the container must be at least 10 steps wide.
	EXPECT_GE(list->getInnerContainerSize().width, rows[9]->getPosition().x + BagLayer::MaterialStep)
		<< "the last row can be scrolled into view";

	// Each use button carries its own stack; a material has none.
	EXPECT_EQ(In<eng::Widget>(rows[0], "btn_use")->getUserText(), "1");
	// Rows 0 and 1 share a name, so the user text is what tells the button which stack it uses.
	EXPECT_EQ(In<eng::Widget>(rows[1], "btn_use")->getUserText(), "2");
	EXPECT_FALSE(In<eng::Widget>(rows[2], "btn_use")->isVisible());
	// Hiding and switching off touch are checked separately, as the button should be out of use in
	// both ways.
	EXPECT_FALSE(In<eng::Widget>(rows[2], "btn_use")->isTouchEnabled());
}

TEST_F(BagLayerTest, EquipmentPagesListWornPiecesFirst)
{
	// A on card kind 2005 (quality 2), B on 2002 (quality 4), C in the bag
	// (quality 3), D in the bag (quality 1).
	HoldPiece(11, 3004, 1, 1, 2005);
	// The arguments are uid, item id, level, card index and card kind. Pieces filed without a card
	// are loose.
	HoldPiece(12, 3010, 1, 2, 2002);
	HoldPiece(13, 3007);
	HoldPiece(14, 3001);
	HoldPiece(20, 3013);
	BagLayer *bag = openBag();
	ASSERT_TRUE(bag);
	tap("btn_wuqi");
	ASSERT_EQ(bag->GetCurrentPage(), 2);
	eng::ScrollView *list = bag->GetScrollViewByPageIndex(2);
	// Worn pieces 11 and 12 come before the loose 13 and 14. Among the worn ones quality 2 stands
	// before quality 4, so quality does not set the order. Piece 20 is armour and is left out.
	EXPECT_EQ(RowNames(list), (std::vector<std::string>{"equip_11", "equip_12", "equip_13", "equip_14"}));
	EXPECT_GE(list->getInnerContainerSize().width, 4 * BagLayer::PieceStep);
	EXPECT_EQ(ImageIn(bag->GetRootWidget(), "menu_tab/tab_selected"), "ui/bag/btn_wuqi_selected.png");

	eng::Widget *worn = In<eng::Widget>(list, "equip_11");
	const GoodsItems sword = GoodsItemsConfig::GetInstance()->FindGoods(3004);
	EXPECT_EQ(TextIn(worn, "label_name"), sword.name);
	// No card is filed in this test, so the wearer's name has to come from the card kind 2005
	// stored with the piece.
	EXPECT_EQ(TextIn(worn, "label_card_name"), "赤魅");
	EXPECT_EQ(TextIn(worn, "label_text"), lang("QIANGHUA_ATK"));
	// HoldPiece adds the per-level gain level - 1 times. At level 1 that is zero, so the shown
	// value equals the table's base attack.
	EXPECT_EQ(TextIn(worn, "label_value"), std::to_string(sword.atk));
	EXPECT_EQ(TextIn(worn, "label_max_lv"), std::to_string(sword.max_lv));
	// The quality look of the inventory: green for 2, magenta for 4.
	EXPECT_EQ(ImageIn(worn, "item_frame"), "ui/common/pic_cardbox_green.png");
	EXPECT_EQ(TextIn(worn, "label_quality"), lang("JINGLIANG"));
	EXPECT_EQ(In<eng::Text>(In<eng::Widget>(list, "equip_12"), "label_name")->getColor(), eng::Color3B(255, 0, 255));
	eng::Widget *loose = In<eng::Widget>(list, "equip_13");
	// Nobody wears piece 13, so the parts of the row that describe the wearer are hidden.
	EXPECT_FALSE(In<eng::Widget>(loose, "label_card_text")->isVisible());
	EXPECT_FALSE(In<eng::Widget>(loose, "pic_card")->isVisible());

	// Armour is its own page, built on its first tap.
	tap("btn_hujia");
	EXPECT_EQ(RowNames(bag->GetScrollViewByPageIndex(3)), std::vector<std::string>{"armor_20"});
	EXPECT_FALSE(Shown(list));
}

TEST_F(BagLayerTest, APageIsBuiltOnceAndOnlyTheUseReplyRebuildsIt)
{
	HoldPiece(11, 3001);
	BagLayer *bag = openBag();
	ASSERT_TRUE(bag);
	tap("btn_wuqi");
	// Filed after the weapons page was built, so it must stay unseen while the tabs are only
	// switched back and forth.
	HoldPiece(12, 3002);
	tap("btn_cailiao");
	tap("btn_wuqi");
	EXPECT_EQ(RowNames(bag->GetScrollViewByPageIndex(2)), std::vector<std::string>{"equip_11"})
		<< "a page shows what there was when it was built";
	tap("btn_wuqi");
	EXPECT_EQ(bag->GetCurrentPage(), 2) << "the shown tab changes nothing";

	// A pack opened from the bag rebuilds the page of the piece it gave.
	HoldStack(40, 1007, 1);
	// Stands in for the tap on the use button: the reply does not say which stack was used, so the
	// logic depends on this uid.
	BagLogic::GetInstance()->useItemUid = 40;
	Common::MsgUseItemRsp reply;
	reply.set_res(0);
	Common::StEquipInfo *piece = reply.add_equipinfo();
	piece->set_uid(13);
	piece->set_id(3001);
	// Place 1 is the weapon slot, so page 2 is the one to rebuild. The rebuild reads the whole
	// inventory, which is why piece 12 appears together with the new 13.
	piece->set_place(1);
	BagLogic::GetInstance()->requestUseResult(reply);
	EXPECT_EQ(RowNames(bag->GetScrollViewByPageIndex(2)), (std::vector<std::string>{"equip_11", "equip_12", "equip_13"}));
	// The stack held a single pack, and using it brings the count to 0 and removes the row.
	EXPECT_TRUE(RowNames(bag->GetScrollViewByPageIndex(1)).empty()) << "the pack is used up";
}

TEST_F(BagLayerTest, UsingAnItemGoesToTheServerAndTheReplyRedrawsTheBag)
{
	HoldStack(5, BagLogic::EnergyItem, 2);
	BagLayer *bag = openBag();
	ASSERT_TRUE(bag);
	Common::MsgUseItemRsp used;
	// The reply carries a result code and nothing else, so the lower count and the refilled energy
	// checked below are worked out by the client.
	used.set_res(0);
	// The answer is set up before the tap, so that it is ready when exchange() delivers the
	// request.
	answer(Common::MSG_USE_ITEM_REQ, Common::MSG_USE_ITEM_RSP, used);
	tap("item_1001/btn_use");
	exchange();

	const auto request = lastSent<Common::MsgUseItemReq>(Common::MSG_USE_ITEM_REQ);
	ASSERT_TRUE(request);
	// The button carries the stack's uid, 5, but the message names the item's id.
	EXPECT_EQ(request->itemid(), BagLogic::EnergyItem) << "the kind, not the stack";
	EXPECT_EQ(PlayerCard::GetAttribute()->energy, PlayerCard::EnergyCap);
	// Two were held and one was used; the row is looked up again because the reply redraws the
	// page.
	EXPECT_EQ(TextIn(bag->GetScrollViewByPageIndex(1), "item_1001/label_num"), "1");
	EXPECT_EQ(notice(), lang("CAILIAO_USE"));
	EXPECT_EQ(hub->refreshes, 1);

	// At the cap the bag refuses before asking.
	server.clearRequests();
	SystemLayer::Destroy();
	tap("item_1001/btn_use");
	EXPECT_TRUE(exchange().empty());
	EXPECT_EQ(notice(), lang("ENERGY_FULL"));
}

TEST_F(BagLayerTest, EquipModeShowsOneSlotKindAndPutsOnOrTakesOff)
{
	HoldPiece(76, 3013);
	HoldPiece(77, 3014, 1, 12, 2002);
	HoldPiece(78, 3001);
	// Has to follow HoldPiece, because GiveCard looks the piece up by uid and puts nothing on the
	// card when it finds none. Both sides then agree: piece 77 names card 12 and card 12 wears
	// piece 77.
	GiveCard(12, 2002, 77);
	ASSERT_TRUE(HubLinks::GetInstance().OpenEquipBag(12, 2));
	BagLayer *bag = Registered<BagLayer>(LAYER_BAG);
	ASSERT_TRUE(bag);
	EXPECT_EQ(bag->getZOrder(), BagLayer::ZOrder);
	EXPECT_EQ(bag->GetCardUid(), 12u);
	EXPECT_EQ(bag->GetEquipKind(), 2);
	// Slot kind 2 leads straight to page 3 without a tap on a tab. Piece 78 is a weapon and has no
	// row there.
	EXPECT_EQ(bag->GetCurrentPage(), 3);
	for(const char *tab : {"btn_cailiao", "btn_wuqi", "btn_fabao"})
		EXPECT_FALSE(In<eng::Widget>(bag->GetRootWidget(), tab)->isVisible()) << tab;
	eng::Widget *armour = In<eng::Widget>(bag->GetRootWidget(), "btn_hujia");
	EXPECT_TRUE(armour->isVisible());
	// The one tab left visible only labels the page; a tap on it must not lead out of the chosen
	// slot kind.
	EXPECT_FALSE(armour->isTouchEnabled()) << "no tab takes a tap";
	EXPECT_FALSE(Shown(bag->GetScrollViewByPageIndex(1)));
	EXPECT_FALSE(Shown(In<eng::Widget>(bag->GetRootWidget(), "menu_tab/tab_selected")));

	eng::ScrollView *list = bag->GetScrollViewByPageIndex(3);
	// The same button serves both cases and only its image differs: 77 is on the card and can be
	// taken off, 76 is loose and can be put on.
	EXPECT_EQ(ImageIn(list, "armor_77/btn_qianhua"), "ui/bag/tuoxia01.png");
	EXPECT_EQ(ImageIn(list, "armor_76/btn_qianhua"), "ui/bag/peidai2.png");
	EXPECT_EQ(In<eng::Button>(list, "armor_76/btn_qianhua")->getPressedImage().path, "ui/bag/peidai.png");

	// A tap asks once and closes the bag at once.
	tap("armor_77/btn_qianhua");
	// Checked before exchange(), which shows that the bag does not wait for the server before it
	// closes.
	EXPECT_FALSE(Registered<BagLayer>(LAYER_BAG));
	exchange();
	const auto request = lastSent<Common::MsgCardEquipPlaceReq>(Common::MSG_CARDEQUIPPLACE_REQ);
	ASSERT_TRUE(request);
	EXPECT_EQ(request->cardid(), 12u);
	EXPECT_EQ(request->bagequipuid(), 77u);
	// Operation 1 goes out here for the piece the card already wears, that is, for taking it off.
	EXPECT_EQ(request->optype(), 1u);
	EXPECT_EQ(server.getCommands().size(), 1u);
}

TEST_F(BagLayerTest, AfterEquipModeTheHubsBagStrengthens)
{
	HoldPiece(78, 3001);
	GiveCard(12, 2002);
	// Opened for a slot first and then closed, so that a card or slot kind left over from this
	// visit would show up in the next one.
	ASSERT_TRUE(HubLinks::GetInstance().OpenEquipBag(12, 1));
	ASSERT_TRUE(Registered<BagLayer>(LAYER_BAG));
	tap("btn_close");

	BagLayer *bag = openBag();
	ASSERT_TRUE(bag);
	EXPECT_EQ(bag->GetEquipKind(), 0);
	tap("btn_wuqi");
	// The button that equips in equip mode leads to strengthening when the bag was opened from the
	// hub. The chosen uid 78 is handed on both to the new panel and to BagLogic.
	tap("equip_78/btn_qianhua");
	EXPECT_FALSE(Registered<BagLayer>(LAYER_BAG)) << "the bag closes behind strengthening";
	StrengthLayer *strength = Registered<StrengthLayer>(LAYER_STRENGTH);
	ASSERT_TRUE(strength);
	EXPECT_EQ(strength->getZOrder(), StrengthLayer::ZOrder);
	EXPECT_EQ(strength->GetChosenUid(), 78u);
	EXPECT_EQ(BagLogic::GetInstance()->strengthenUid, 78u);
	// Neither closing the equip bag nor opening the strengthening panel asks the server for
	// anything.
	EXPECT_TRUE(server.getCommands().empty());
}

TEST_F(BagLayerTest, ASecondSignInShowsOnlyTheNewAccountsInventory)
{
	PlayerBuilder().Item(5, BagLogic::EnergyItem, 3).Equipment(6, 3001).Fill();
	// Filling a second time plays the second sign-in. It has to replace the inventory, not add to
	// it: stack 5 and weapon 6 must be gone and only stack 7 left.
	PlayerBuilder().Item(7, 1006, 1).Fill();
	BagLayer *bag = openBag();
	ASSERT_TRUE(bag);
	EXPECT_EQ(RowNames(bag->GetScrollViewByPageIndex(1)), std::vector<std::string>{"item_1006"});
	tap("btn_wuqi");
	// The new account has no weapons, so a row here could only come from the first one.
	EXPECT_TRUE(RowNames(bag->GetScrollViewByPageIndex(2)).empty());
}
