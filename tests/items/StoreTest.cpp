/*
 * Drives the shop panel the way a player does: a case opens it through the hub, taps its widgets
 * by name, lets prepared server replies through and then reads captions, player attributes and
 * sent requests. The fixture puts a hub with two extra menus on screen, so both the shop's own
 * layout and its effect on the hub can be checked. Replies have to be registered with answer()
 * before the exchange() that delivers them. Settings and the shop table live in singletons, so
 * they are reset or reloaded around the cases that change them.
 */
#include "Classes/items/Store.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/LangFormat.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Menu.h"
#include "engine/ui/TextAtlas.h"
#include "tests/items/ItemsWorld.h"
#include "tests/support/TempFolder.h"

#include <string>
#include <vector>

namespace {

// A hub with its two sound-effect switches, which the shop covers.
class SwitchHub : public StandInHub
{
public:
	bool init() override
	{
		if(!StandInHub::init())
			return false;
		soundOpen = eng::Menu::create();
		soundClose = eng::Menu::create();
		addChild(soundOpen.get());
		addChild(soundClose.get());
		return true;
	}
	eng::Menu *open() const { return soundOpen; }
	eng::Menu *closed() const { return soundClose; }
};

class StoreTest : public ItemsWorld
{
protected:
	void SetUp() override
	{
		ItemsWorld::SetUp();
		// Stored settings outlive a test, so they are cleared before the hub is built and again in
		// TearDown.
		eng::UserDefault::getInstance().reset();
		switches = eng::Node::make<SwitchHub>();
		// Both members refer to one hub: the base fixture works with `hub`, while `switches` keeps
		// the derived type that exposes the two menus.
		hub = eng::RefPtr<StandInHub>(switches.get());
		director().replaceScene(hub.get());
		// The replacement scene becomes the running one when a frame is stepped; the check below
		// would still see the old state without it.
		director().stepFrames(1);
		ASSERT_EQ(Hub::Running(), hub.get());
	}

	void TearDown() override
	{
		// Drops this fixture's own reference first, so that it does not keep the hub alive while
		// the base class takes the world down.
		switches = nullptr;
		ItemsWorld::TearDown();
		eng::UserDefault::getInstance().reset();
	}

	Store *openShop()
	{
		// EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
		// returns a value. Callers therefore check the returned pointer themselves.
		EXPECT_TRUE(hub->Open(Hub::Shop()));
		return Store::Open();
	}

	// The shop table replaced by these rows.
	void UseShop(const std::string &rows)
	{
		ASSERT_TRUE(tables.write("config/shopItem.xml",
			"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n" + rows + "</config>\n"));
		// The temporary folder is listed ahead of the resources, so its shopItem.xml is the one
		// found while every other file still comes from the real tree.
		eng::FileUtils::getInstance().setSearchRoots({tables.path(), std::string(SOURCE_ROOT) + "/resources"});
		// The table is a singleton that keeps the rows it has read. It has to be destroyed after
		// the search roots change, or the shipped rows would stay in place.
		StoreItemConfig::Destroy();
		ASSERT_TRUE(StoreItemConfig::GetInstance()->init());
	}

	static std::string ShopRow(int id, int itemId, const char *gold)
	{
		return "<shopItem id=\"" + std::to_string(id) + "\" item_id=\"" + std::to_string(itemId) +
			"\" icon=\"tili\" name=\"entry " + std::to_string(id) + "\" info=\"about " + std::to_string(id) +
			"\" num=\"2\" gold=\"" + gold + "\"/>\n";
	}

	static std::vector<eng::Widget *> Rows(Store *store)
	{
		// A missing store or panel gives an empty list, which makes the size check fail instead of
		// dereferencing null.
		return store && store->getStorePanel() ? store->getStorePanel()->getInnerContainer()->getWidgetChildren()
											   : std::vector<eng::Widget *>{};
	}

	eng::RefPtr<SwitchHub> switches;
	TempFolder tables{"items_tables"};
};

} // namespace

TEST_F(StoreTest, TheCatalogueOffersEntriesUpToItsLastIdSideBySide)
{
	// Ids 1001 and 1025 are offered while 1026 and 2000 are not, so the upper bound is 1025 and
	// belongs to the range. Entry 1025 is priced 7 here to show that its caption ignores the
	// table.
	UseShop(ShopRow(1001, 1001, "20") + ShopRow(1025, 1006, "7") + ShopRow(1026, 1001, "1") + ShopRow(2000, 1001, "1"));
	Store *store = openShop();
	ASSERT_TRUE(store);
	const std::vector<eng::Widget *> rows = Rows(store);
	ASSERT_EQ(rows.size(), 2u);
	EXPECT_EQ(rows[0]->getName(), "item_1001");
	EXPECT_EQ(rows[0]->getPosition().x, 0);
	EXPECT_EQ(rows[1]->getName(), "item_1025");
	// Entries run left to right, at index times RowStep: 0 for the first and one step for the
	// second.
	EXPECT_EQ(rows[1]->getPosition().x, Store::RowStep);
	EXPECT_GE(store->getStorePanel()->getInnerContainerSize().width, 2 * Store::RowStep);
	EXPECT_EQ(TextIn(rows[0], "label_need_gold"), "20");
	EXPECT_EQ(TextIn(rows[1], "label_need_gold"), "0.1") << "whatever its price";
	EXPECT_EQ(TextIn(rows[0], "label_top"), "entry 1001");
	EXPECT_EQ(TextIn(rows[0], "label_des"), "about 1001");
	EXPECT_EQ(ImageIn(rows[0], "item_goods"), "icon/cailiao/tili.png");

	// Showing the catalogue again fills nothing twice.
	tap("btn_store");
	EXPECT_EQ(Rows(store).size(), 2u);
}

TEST_F(StoreTest, TheVipCaptionsNameTheNextLevel)
{
	struct Case
	{
		uint32_t vip;
		bool next;
	};
	// Level 12 is the highest, so it has no next level to announce; 11 is the last that has one,
	// and 0 checks the lower end.
	for(const Case &c : {Case{11, true}, Case{12, false}, Case{0, true}})
	{
		SCOPED_TRACE(c.vip);
		PlayerCard::GetAttribute()->viplevel = c.vip;
		Store *store = openShop();
		ASSERT_TRUE(store);
		eng::Widget *root = store->getRootLayout();
		EXPECT_EQ(Shown(In<eng::Widget>(root, "label_rmb")), c.next);
		EXPECT_EQ(Shown(In<eng::Widget>(root, "label_vip_num")), c.next);
		EXPECT_EQ(Shown(In<eng::Widget>(root, "pic_vip")), c.next);
		// The current level's digits are filled in but kept hidden, so the text is checked apart
		// from visibility.
		EXPECT_FALSE(Shown(In<eng::Widget>(root, "labelatlas_vip")));
		EXPECT_EQ(In<eng::TextAtlas>(root, "labelatlas_vip")->getText(), std::to_string(c.vip));
		if(c.next)
		{
			const uint32_t cost = static_cast<uint32_t>(RechargeConfig::GetInstance()->FindCost(c.vip + 1).cost);
			EXPECT_EQ(TextIn(root, "label_rmb"), LangFormat::Lang(LangFormat::VipUp, cost));
			EXPECT_EQ(In<eng::TextAtlas>(root, "label_vip_num")->getText(), std::to_string(c.vip + 1));
		}
		// Closing makes the next round build a new panel, which reads the changed VIP level.
		store->ClosePanel();
	}
}

TEST_F(StoreTest, APurchaseGrantedStoresTheBalanceAndTheStack)
{
	// Stack 9 is held with one item. The reply names uid 9 again and an unknown uid 10, covering
	// both the merge and the new stack.
	HoldStack(9, BagLogic::EnergyItem, 1);
	Store *store = openShop();
	ASSERT_TRUE(store);
	EXPECT_EQ(TextIn(store->getRootLayout(), "label_money"), "500");
	const StoreItem entry = StoreItemConfig::GetInstance()->FindStoreItem(1);
	Common::MsgBuyGoodsItemRsp reply;
	reply.set_res(0);
	reply.set_money(480);
	Common::StItemObj *bought = reply.add_goodsinfo();
	bought->set_uid(9);
	bought->set_id(entry.item_id);
	bought->set_num(entry.num);
	Common::StItemObj *fresh = reply.add_goodsinfo();
	fresh->set_uid(10);
	fresh->set_id(1006);
	fresh->set_num(2);
	answer(Common::MSG_BUY_GOODSITEM_REQ, Common::MSG_BUY_GOODSITEM_RSP, reply);
	tap("item_1/btn_buy");
	exchange();

	const auto request = lastSent<Common::MsgBuyGoodsItemReq>(Common::MSG_BUY_GOODSITEM_REQ);
	ASSERT_TRUE(request);
	EXPECT_EQ(request->itemid(), entry.item_id);
	EXPECT_EQ(request->num(), entry.num);
	EXPECT_EQ(notice(), lang("BUY_SUCCEED"));
	EXPECT_EQ(PlayerCard::GetAttribute()->money, 480u);
	EXPECT_EQ(TextIn(store->getRootLayout(), "label_money"), "480");
	EXPECT_EQ(hub->refreshes, 1);
	// The count in the reply is an amount to add, not a new total: one held plus entry.num bought.
	EXPECT_EQ(PlayerCard::GetAttribute()->FindCailiao(9).num, 1 + entry.num) << "onto the held stack";
	EXPECT_EQ(PlayerCard::GetAttribute()->FindCailiao(10).num, 2u) << "a new stack";
}

TEST_F(StoreTest, ARefusedPurchaseChangesNothing)
{
	Store *store = openShop();
	ASSERT_TRUE(store);
	Common::MsgBuyGoodsItemRsp reply;
	reply.set_res(1);
	// A balance and an item are filled in although the result is a refusal, so a handler that
	// applied them before checking the result would be caught.
	reply.set_money(3);
	reply.add_goodsinfo()->set_uid(10);
	answer(Common::MSG_BUY_GOODSITEM_REQ, Common::MSG_BUY_GOODSITEM_RSP, reply);
	tap("item_3/btn_buy");
	EXPECT_EQ(exchange(), std::vector<int>{Common::MSG_BUY_GOODSITEM_REQ});
	EXPECT_EQ(notice(), lang("YUANBAO_LESS"));
	EXPECT_EQ(PlayerCard::GetAttribute()->money, 500u);
	EXPECT_TRUE(PlayerCard::GetAttribute()->cailiaoMap.empty());
	EXPECT_EQ(TextIn(store->getRootLayout(), "label_money"), "500");
}

TEST_F(StoreTest, TheBalanceRefreshTakesBothBalancesWhenTheReplyHasThem)
{
	Store *store = openShop();
	ASSERT_TRUE(store);
	Common::MsgUserBaseInfoRsp refreshed;
	refreshed.mutable_base()->set_money(777);
	refreshed.mutable_base()->set_gold(123);
	answer(Common::MSG_USERBASEINFO_REQ, Common::MSG_USERBASEINFO_RSP, refreshed);
	tap("btn_vipright");
	EXPECT_EQ(exchange(), std::vector<int>{Common::MSG_USERBASEINFO_REQ});
	EXPECT_EQ(PlayerCard::GetAttribute()->money, 777u);
	EXPECT_EQ(PlayerCard::GetAttribute()->gold, 123u);
	EXPECT_EQ(TextIn(store->getRootLayout(), "label_money"), "777");
	EXPECT_EQ(hub->refreshes, 1);

	// This reply has no base record at all, unlike one holding zeros, so the 777 from the first
	// refresh has to stay.
	answer(Common::MSG_USERBASEINFO_REQ, Common::MSG_USERBASEINFO_RSP, Common::MsgUserBaseInfoRsp());
	tap("btn_vipright");
	exchange();
	EXPECT_EQ(PlayerCard::GetAttribute()->money, 777u) << "no record, no change";
	EXPECT_EQ(hub->refreshes, 2) << "the top bar is redrawn all the same";
}

TEST_F(StoreTest, TheSoundSwitchesHideWhileTheShopShowsAndComeBackAsSet)
{
	for(bool off : {true, false})
	{
		SCOPED_TRACE(off);
		// The key stores "off": true calls for the closed menu and false for the open one.
		// ShowSoundSwitches(true) then brings the menus in line with it before the shop opens.
		eng::UserDefault::getInstance().setBoolForKey(AppDelegate::SoundOffKey, off);
		hub->ShowSoundSwitches(true);
		Store *store = openShop();
		ASSERT_TRUE(store);
		EXPECT_FALSE(switches->open()->isVisible());
		EXPECT_FALSE(switches->closed()->isVisible());
		tap("btn_close");
		EXPECT_FALSE(Store::Open());
		EXPECT_EQ(switches->closed()->isVisible(), off);
		EXPECT_EQ(switches->open()->isVisible(), !off);
	}
}

TEST_F(StoreTest, AReplyHandlerOrAnotherPanelOpensTheShop)
{
	// What the events' first-recharge gift does from its own button.
	ASSERT_TRUE(Hub::Current());
	EXPECT_TRUE(Hub::Current()->Open(Hub::Shop()));
	Store *store = Store::Open();
	ASSERT_TRUE(store);
	EXPECT_EQ(store->getParent(), hub->GetUILayer());
	EXPECT_EQ(store->getZOrder(), 100);
}
