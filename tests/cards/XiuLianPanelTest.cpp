/*
 * Tests the cultivation screen and its two tabs: one passes a card's experience to another card,
 * the other trades points, pills or money for an attribute proposal that is then accepted or
 * rejected. The rules and the reply handlers are also called without the panel, because the logic
 * singleton remembers what was last asked for and charges by that when the reply comes. So a
 * handler test first sets or sends a request, then feeds the reply and compares the player's
 * cards, pill stacks and money. A small level table written to a temporary folder keeps the
 * expected sums short enough to work out by hand.
 */
#include "Classes/cards/XiuLianPanel.h"

#include "Classes/cards/PartnerPanelView.h"
#include "Classes/cards/XiuLianLogic.h"
#include "Classes/core/BagLogic.h"
#include "Classes/core/CultivationRules.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/PanelOf.h"
#include "Classes/core/PlayLvUpConfig.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/cards/CardsWorld.h"
#include "tests/support/TempFolder.h"

#include <map>
#include <string>
#include <vector>

namespace {

// An open card collection, counting its list redraws.
class Collection : public CommonLayer, public PartnerPanelView
{
public:
	void updateMoney() override {}
	void updatePartner() override { ++redraws; }
	void updatePartnerSoul() override {}
	void UpdateStage(uint32_t) override {}
	void cancelAdvanced() override {}
	// Public so that a test can read how often the panel asked the collection to redraw.
	int redraws = 0;
};

// What each stack holds, by uid.
using Stacks = std::map<uint32_t, uint32_t>;

// Replaces the game's level table before each test, so the expected levels and totals depend only
// on the rows written below.
class XiuLianPanelTest : public CardsWorld
{
protected:
	void SetUp() override
	{
		// The base fixture goes first, so that the search roots and the level table set below
		// replace whatever it has set up.
		CardsWorld::SetUp();
		// A small level curve: 5, 4 and 100 from level 1; a requirement of 0
		// at level 5; no row 6; and a long run of 1s up to the cap and past it.
		std::string rows;
		auto row = [&rows](int level, int need) {
			rows += "<playerLvUP player_lv=\"" + std::to_string(level) + "\" next_need=\"" + std::to_string(need) +
				"\"/>\n";
		};
		// The first pair is spelled out to give the braced list its element type; the plain braces
		// after it could not be deduced by themselves.
		for(const auto &[level, need] : {std::pair{1, 5}, {2, 4}, {3, 100}, {4, 7}, {5, 0}, {7, 3}})
			row(level, need);
		for(int level = 90; level <= 120; ++level)
			row(level, 1);
		// Written under the same relative path as the real table, which is how it takes that
		// table's place.
		ASSERT_TRUE(tables.write("config/playerLvUP.xml",
			"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n" + rows + "</config>\n"));
		// The temporary folder is searched first; layouts and other tables are not in it and still
		// come from the resources.
		eng::FileUtils::getInstance().setSearchRoots({tables.path(), std::string(SOURCE_ROOT) + "/resources"});
		// Reads the table again, now from the temporary folder; without it the new rows would not
		// be used.
		ASSERT_TRUE(PlayLvUpConfig::GetInstance()->init());
	}

	XiuLianLogic &logic() { return *XiuLianLogic::GetInstance(); }

	// The panel as the hub's button opens it.
	XiuLianPanel *open()
	{
		const HubRow *row = HubLinks::GetInstance().FindHubRow("btn_growth");
		EXPECT_NE(row, nullptr);
		// Stops before a missing row is dereferenced; callers assert the null that comes back.
		if(!row || !hub->Open(row->opens))
			return nullptr;
		director().stepFrames(1);
		return FindPanel<XiuLianPanel>(LAYER_XIULIAN);
	}

	// A card of the collection with its experience and attribute points.
	Cards HoldCard(uint32_t idx, uint32_t place, uint32_t level, uint32_t exp = 0, uint32_t points = 0)
	{
		// The kind is 1000 plus the idx, so card 14 is of kind 1014 and its picture can be
		// predicted.
		Hold(idx, 1000 + idx, place, 3, level);
		// A reference into the map, so the values below change the stored card; what is returned
		// is a copy.
		Cards &card = player().cardMap.at(idx);
		card.exp = exp;
		card.attrvalue = points;
		card.hp = 900;
		card.atk = 180;
		card.def = 90;
		card.gas = 70;
		return card;
	}

	void Stack(uint32_t uid, uint32_t item, uint32_t count)
	{
		Cailiao stack;
		stack.uid = uid;
		stack.id = item;
		stack.num = count;
		// Keyed by uid: two stacks of the same item stay apart, while a repeated uid replaces its
		// stack.
		player().cailiaoMap[uid] = stack;
	}

	Stacks StacksOf(uint32_t item)
	{
		// A stack that was used up must be missing from this map; one left behind with a count of
		// 0 would fail the comparison.
		Stacks held;
		for(const auto &[uid, stack] : player().cailiaoMap)
			if(stack.id == item)
				held[uid] = stack.num;
		return held;
	}

	// The message box shows the next notice at once.
	static void ClearNotice() { SystemLayer::Destroy(); }

	// Taps a card of the open card list.
	void choose(uint32_t idx) { tap("item_" + std::to_string(idx) + "/pic_cardbox_0"); }

	// The idx and x of the open card list's entries, in order.
	static std::vector<std::pair<std::string, int>> ListOf(XiuLianPanel *panel)
	{
		std::vector<std::pair<std::string, int>> entries;
		// With no list open the result is simply empty.
		auto *scroll = panel->getCardList() ? panel->getCardList()->findByName<eng::ScrollView>("gongchuan_scro")
											: nullptr;
		if(scroll)
			for(eng::Widget *entry : scroll->getInnerContainer()->getWidgetChildren())
				entries.emplace_back(entry->getName(), static_cast<int>(entry->getPositionX()));
		return entries;
	}

	static std::string Shown(eng::Widget *root, const std::string &name)
	{
		// A missing root, a missing widget and a hidden one all give "<hidden>", which differs
		// from the empty text of a label that is visible but blank.
		eng::Widget *widget = root ? root->findByName(name) : nullptr;
		return widget && widget->isVisible() ? widget->getDisplayText() : "<hidden>";
	}

	// A null target builds a reply that has no card at all, not one with an empty card.
	static Common::MsgTransferExpRsp Transferred(uint32_t res, const Common::StCardInfo *target)
	{
		Common::MsgTransferExpRsp reply;
		reply.set_res(res);
		if(target)
			*reply.mutable_cardinfo() = *target;
		return reply;
	}

	static Common::MsgCultivateCardRsp Proposed(uint32_t res, uint32_t idx, uint32_t type1, int32_t value1,
		uint32_t type2, int32_t value2)
	{
		Common::MsgCultivateCardRsp reply;
		reply.set_res(res);
		// The proposal is filled in even when the result is a refusal, so tests can show that a
		// refused one is not used.
		Common::StExpandCard *proposal = reply.mutable_expandcard();
		proposal->set_cardidx(idx);
		proposal->set_attrtype1(type1);
		proposal->set_value1(value1);
		proposal->set_attrtype2(type2);
		proposal->set_value2(value2);
		return reply;
	}

	// Whether each of the nine controls a waiting proposal locks takes touches.
	static std::vector<bool> Unlocked(XiuLianPanel *panel)
	{
		// The answers come in the order of the names listed; a missing widget would be
		// dereferenced, which the layout test rules out beforehand.
		std::vector<bool> touch;
		for(const char *name : {"btn_close", "btn_chuanxiu", "btn_lianxian", "btn_pt1", "btn_pt10", "btn_jx1",
				"btn_jx10", "btn_xianleft", "btn_xianright"})
			touch.push_back(panel->getRoot()->findByName(name)->isTouchEnabled());
		return touch;
	}

	// A member, so that the folder lasts as long as the test that reads from it.
	TempFolder tables{"cultivation_tables"};
};

// The length has to match the number of names in Unlocked(), or the comparison fails whatever the
// state of the controls.
const std::vector<bool> AllUnlocked(9, true);
const std::vector<bool> AllLocked(9, false);

} // namespace

TEST_F(XiuLianPanelTest, LayoutsHoldEveryWidgetTheScreenNeeds)
{
	// Captures from before the first load, so that a complaint from any of the three layouts fails
	// the test at its end.
	eng::LogCapture quiet;
	eng::RefPtr<eng::Widget> scene = eng::LayoutReader::loadFromFile(XiuLianPanel::LayoutFile);
	ASSERT_TRUE(scene);
	for(const char *name : {"btn_close", "btn_chuanxiu", "btn_lianxian", "show_chuanxiu", "btn_chuangxiu", "menu_tab",
			"chuanxiu_panel", "lianxian_panel", "label_gold", "label_copper"})
		EXPECT_TRUE(scene->findByName(name)) << name;
	// Searched from the tab and not from the scene, since both tabs have an icon_hero and a
	// pic_icon and a wider search could find the wrong tab's.
	eng::Widget *transfer = scene->findByName("chuanxiu_panel");
	for(const char *name : {"ptn_panel", "panel_chuan", "left_panel", "panel_bottom", "pic_bottom1", "pic_bottom2",
			"pic_bottom3", "lb_named", "lb_lvd", "gongchuan_pro", "lb_bottomlv", "img_hero", "pic_chuan",
			"label_chuan_exp", "lb_chuanxname", "label_level", "pic_profe", "icon_hero", "pic_icon"})
		EXPECT_TRUE(transfer->findByName(name)) << name;
	eng::Widget *cultivate = scene->findByName("lianxian_panel");
	for(const char *name : {"lx_use_panel", "btn_pt1", "btn_pt10", "btn_jx1", "btn_jx10", "btn_xianleft",
			"btn_xianright", "btn_lx", "btn_ok", "btn_no", "lb_lianxname", "lb_xianlv", "culti_pro", "lb_attribute",
			"lb_hp", "lb_atk", "lb_def", "lb_gas", "icon_hero", "pic_icon", "lb_needdes"})
		EXPECT_TRUE(cultivate->findByName(name)) << name;
	eng::RefPtr<eng::Widget> list = eng::LayoutReader::loadFromFile(XiuLianPanel::ListFile);
	ASSERT_TRUE(list);
	EXPECT_TRUE(list->findByName("btn_close"));
	EXPECT_TRUE(list->findByName<eng::ScrollView>("gongchuan_scro"));
	eng::RefPtr<eng::Widget> entry = eng::LayoutReader::loadFromFile(XiuLianPanel::EntryFile);
	ASSERT_TRUE(entry);
	// Asking for the exact class matters: a widget with the right name but of another type would
	// not serve the code that sets its text or picture.
	for(const char *name : {"label_hero", "label_lv", "xiu_exp", "xiu_fight"})
		EXPECT_TRUE(entry->findByName<eng::Text>(name)) << name;
	for(const char *name : {"pic_pro", "icon_hero_male", "pic_cardbox_0"})
		EXPECT_TRUE(entry->findByName<eng::ImageView>(name)) << name;
	EXPECT_TRUE(quiet.lines().empty()) << quiet.lines().front();
}

TEST_F(XiuLianPanelTest, TheTransferPassesItsTypesShareOfWhatTheSourceLevelsTook)
{
	struct Case
	{
		uint32_t level, exp;
		uint64_t total;
		uint64_t pools[3];
	};
	// Levels 1 to 4 took 5 + 4 + 100 + 7; level 5 needs nothing, 6 has no
	// row; the curve runs on from level 90, counted up to 100 only.
	const Case cases[] = {
		{1, 10, 10, {6, 8, 10}},
		{4, 14, 123, {73, 98, 123}},
		{1, 5, 5, {3, 4, 5}},
		{0, 7, 7, {4, 5, 7}},
		{7, 0, 116, {69, 92, 116}},
		{200, 0, 116 + 3 + 11, {78, 104, 130}},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE("level " + std::to_string(c.level));
		const uint64_t total = CultivationRules::SourceTotal(c.level, c.exp);
		EXPECT_EQ(total, c.total);
		for(uint32_t type = 0; type < 3; ++type)
			EXPECT_EQ(CultivationRules::Pool(total, type), c.pools[type]) << "type " << type;
		// A type outside the three passes nothing.
		EXPECT_EQ(CultivationRules::Pool(total, 3), 0u);
	}
}

TEST_F(XiuLianPanelTest, ThePreviewCountsTheLevelsThePoolExceedsAndEnds)
{
	struct Case
	{
		uint64_t pool;
		uint32_t level;
		uint32_t gained;
		const char *why;
	};
	// Larger than 32 bits can hold, so the count has to be stopped by the table or the cap and not
	// by the pool running out.
	const uint64_t huge = uint64_t{1} << 40;
	// A level is gained only if the pool is greater than its need, and the need is then taken off.
	// From level 1 a pool of 10 beats 5, the 5 left beat 4, and the 1 left does not beat 100: two
	// levels. A need of 0 or a missing row ends the count.
	const Case cases[] = {
		{6, 1, 1, "5 taken, 1 left is not above 4"},
		{8, 1, 1, "5 taken, 3 left"},
		{10, 1, 2, "5 and 4 taken"},
		{5, 1, 0, "a pool equal to the requirement gains nothing"},
		{huge, 1, 4, "a requirement of 0 is the top"},
		{huge, 6, 0, "a level the table lacks"},
		{huge, 7, 1, "the level after 7 is missing"},
		{huge, 95, 5, "the cap"},
		{huge, 100, 0, "at the cap"},
		{0, 0, 0, "no target"},
	};
	for(const Case &c : cases)
		EXPECT_EQ(XiuLianPanel::LevelsGained(c.pool, c.level), c.gained) << c.why;
}

TEST_F(XiuLianPanelTest, ThePreviewShowsOnceBothCardsAreChosenAndFollowsTheType)
{
	// A source of level 4 with 14 experience: a total of 123.
	HoldCard(11, 0, 4, 14);
	// The target stands in the formation, which is allowed for a target though not for a source.
	HoldCard(12, 1, 1);
	XiuLianPanel *panel = open();
	ASSERT_NE(panel, nullptr);
	// Needed first, because the panel opens on the cultivate tab.
	tap("btn_chuanxiu");
	eng::Widget *tab = panel->getTransferTab();
	EXPECT_TRUE(tab->isVisible());
	EXPECT_FALSE(panel->getCultivateTab()->isVisible());

	// left_panel opens the list of sources and show_chuanxiu the list of targets; choosing an
	// entry closes either of them.
	tap("left_panel");
	choose(11);
	EXPECT_EQ(panel->getSrcIdx(), 11u);
	EXPECT_EQ(Shown(tab, "lb_chuanxname"), "card 11");
	EXPECT_EQ(Shown(tab, "label_chuan_exp"), "<hidden>") << "no target yet";
	tap("show_chuanxiu");
	choose(12);
	EXPECT_EQ(Shown(tab, "lb_named"), "card 12");
	EXPECT_EQ(Shown(tab, "lb_bottomlv"), "1");
	// Type 0 passes 73: 5 and 4 of levels 1 and 2, then 64 is not above 100.
	EXPECT_EQ(Shown(tab, "label_chuan_exp"), "+2");
	EXPECT_EQ(tab->findByName("label_chuan_exp")->getZOrder(), 50);

	// The last step goes back to type 0, so the preview also has to fall again, from +4 to +2.
	struct Step
	{
		const char *image;
		uint32_t type;
		const char *preview;
	};
	// 98 stops below level 3's 100; 123 passes it and level 4's 7, then
	// level 5 needs nothing.
	for(const Step &step : {Step{"pic_bottom2", 1, "+2"}, Step{"pic_bottom3", 2, "+4"}, Step{"pic_bottom1", 0, "+2"}})
	{
		tap(step.image);
		EXPECT_EQ(panel->getChuanType(), step.type);
		EXPECT_EQ(Shown(tab, "label_chuan_exp"), step.preview) << step.image;
	}
}

TEST_F(XiuLianPanelTest, TheSourceListLeavesOutTheFormationLowLevelsAndTheChosenCards)
{
	// One card for each reason to be left out: 11 is in the formation, 12, 15 and 16 are below
	// level 3. Only 13, exactly at level 3, and 14 remain as sources.
	HoldCard(11, 1, 5);
	HoldCard(12, 0, 2);
	HoldCard(13, 0, 3);
	HoldCard(14, 0, 9);
	HoldCard(15, 0, 1);
	HoldCard(16, 0, 0);
	XiuLianPanel *panel = open();
	ASSERT_NE(panel, nullptr);
	tap("btn_chuanxiu");

	tap("left_panel");
	EXPECT_EQ(panel->getSrcListFlag(), 1);
	// Entries stand 235 apart with no gaps for the cards left out.
	EXPECT_EQ(ListOf(panel), (std::vector<std::pair<std::string, int>>{{"item_13", 0}, {"item_14", 235}}));
	auto *scroll = panel->getCardList()->findByName<eng::ScrollView>("gongchuan_scro");
	// The width goes by the cards held, not by those listed: six cards make 1410 although only two
	// entries are shown.
	EXPECT_EQ(scroll->getInnerContainerSize(), eng::Size(6 * 235, 425)) << "a step for every card held";
	eng::Widget *entry = scroll->findByName("item_14");
	EXPECT_EQ(TextOf(entry, "label_lv"), "9");
	EXPECT_EQ(ImageOf(entry, "icon_hero_male"), "ui/bigHead/card1014.png");
	EXPECT_EQ(ImageOf(entry, "pic_cardbox_0"), "ui/recruit/card-box-2.png");
	choose(13);
	EXPECT_EQ(panel->getCardList(), nullptr);

	tap("show_chuanxiu");
	EXPECT_EQ(panel->getDesListFlag(), 2);
	// A target may be in the formation or of a low level, but card 16 with level 0 stays out, as
	// does the chosen source 13.
	EXPECT_EQ(ListOf(panel), (std::vector<std::pair<std::string, int>>{
								 {"item_11", 0}, {"item_12", 235}, {"item_14", 470}, {"item_15", 705}}))
		<< "every card with a level but the source";
	choose(14);

	// Source and target chosen, nothing else may give its experience.
	tap("left_panel");
	EXPECT_EQ(notice(), lang("NO_CARDS"));
	EXPECT_EQ(panel->getCardList(), nullptr);
	ClearNotice();

	// The list's close button clears both flags.
	tap("show_chuanxiu");
	// With the list on top, the tap has to reach the list's button and leave the panel open.
	tap("btn_close");
	EXPECT_EQ(panel->getCardList(), nullptr);
	EXPECT_EQ(panel->getSrcListFlag(), 0);
	EXPECT_EQ(panel->getDesListFlag(), 0);
	EXPECT_NE(FindPanel<XiuLianPanel>(LAYER_XIULIAN), nullptr) << "the list's close, not the panel's";
}

TEST_F(XiuLianPanelTest, TheTransferButtonChecksSourceTargetAndEquipmentInThatOrder)
{
	HoldCard(11, 0, 4);
	HoldCard(12, 0, 4);
	// One piece of equipment is enough to bar a card from giving its experience.
	player().cardMap.at(11).weapon = std::make_shared<Goods>();
	HoldCard(13, 0, 4);
	XiuLianPanel *panel = open();
	ASSERT_NE(panel, nullptr);
	tap("btn_chuanxiu");

	// Nothing is chosen yet. The source is asked for first, and again below when only the target
	// is set.
	tap("btn_chuangxiu");
	EXPECT_EQ(notice(), lang("SRCIDX"));
	ClearNotice();
	tap("show_chuanxiu");
	choose(12);
	tap("btn_chuangxiu");
	EXPECT_EQ(notice(), lang("SRCIDX")) << "a target alone";
	ClearNotice();
	tap("left_panel");
	choose(11);
	tap("btn_chuangxiu");
	EXPECT_EQ(notice(), LangFormat::Lang(LangFormat::HaveEquip, std::string("card 11")));
	// None of the refused taps may have reached the server.
	EXPECT_TRUE(newCommands().empty());

	// A source without a target.
	tap("btn_close");
	ClearNotice();
	ASSERT_NE(open(), nullptr);
	tap("btn_chuanxiu");
	tap("left_panel");
	choose(13);
	tap("btn_chuangxiu");
	EXPECT_EQ(notice(), lang("DESIDX"));
	ClearNotice();

	tap("show_chuanxiu");
	choose(12);
	tap("pic_bottom3");
	tap("btn_chuangxiu");
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_TRANSFEREXP_REQ});
	const auto sent = lastSent<Common::MsgTransferExpReq>(Common::MSG_TRANSFEREXP_REQ);
	ASSERT_TRUE(sent);
	EXPECT_EQ(sent->srccardidx(), 13u);
	EXPECT_EQ(sent->descardidx(), 12u);
	EXPECT_EQ(sent->type(), 2u);
	// The reply names neither the source nor the type, so the logic has to remember them to know
	// what to take away.
	EXPECT_EQ(logic().lastSrcIdx, 13u);
	EXPECT_EQ(logic().lastDesIdx, 12u);
	EXPECT_EQ(logic().lastType, 2u);
}

TEST_F(XiuLianPanelTest, ADoneTransferReplacesTheTargetTakesTheSourceAndOnePill)
{
	HoldCard(11, 0, 4);
	HoldCard(12, 1, 2);
	// One pill in the first stack of the kind, five in the next.
	Stack(3, BagLogic::TransferPill, 1);
	Stack(7, BagLogic::TransferPill, 5);
	Stack(9, BagLogic::GreatTransferPill, 2);
	// The collection open beneath.
	eng::RefPtr<Collection> collection = CommonLayer::createWithTag<Collection>(LAYER_PARTNER);
	// On the hub beneath the panel, where the transfer has to find it and tell it to redraw.
	hub->addChild(collection, 1);
	XiuLianPanel *panel = open();
	ASSERT_NE(panel, nullptr);
	tap("btn_chuanxiu");
	tap("left_panel");
	choose(11);
	tap("show_chuanxiu");
	choose(12);
	tap("pic_bottom2");

	// The server's reply carries the target as it is after the transfer: level 5 instead of 2.
	Common::StCardInfo grown = Record(12, 1012, 5);
	answer(Common::MSG_TRANSFEREXP_REQ, Common::MSG_TRANSFEREXP_RSP, Transferred(0, &grown));
	tap("btn_chuangxiu");
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_TRANSFEREXP_REQ});
	EXPECT_EQ(notice(), lang("CHUANXIU_SUCCEED"));
	EXPECT_EQ(player().cardMap.count(11), 0u) << "the source is consumed";
	EXPECT_EQ(player().cardMap.at(12).level, 5u);
	// Type 1 takes one small pill from the first stack, uid 3, which empties it; the five in stack
	// 7 stay untouched.
	EXPECT_EQ(StacksOf(BagLogic::TransferPill), (Stacks{{7, 5}})) << "the emptied stack goes";
	EXPECT_EQ(StacksOf(BagLogic::GreatTransferPill), (Stacks{{9, 2}}));
	eng::Widget *tab = panel->getTransferTab();
	// The target's level is shown in two places, and both have to follow the reply.
	EXPECT_EQ(Shown(tab, "lb_lvd"), "5");
	EXPECT_EQ(Shown(tab, "lb_bottomlv"), "5");
	// With the source gone there is nothing left to preview.
	EXPECT_EQ(Shown(tab, "label_chuan_exp"), "<hidden>");
	EXPECT_FALSE(tab->findByName("panel_chuan")->isVisible());
	EXPECT_EQ(panel->getSrcIdx(), 0u);
	EXPECT_EQ(collection->redraws, 1);
}

TEST_F(XiuLianPanelTest, TransferRepliesTakeOnlyWhatTheServerTook)
{
	struct Case
	{
		uint32_t type;
		uint32_t res;
		bool withCard;
		bool consumed;
		// The stacks expected after the reply, not those held before it.
		Stacks small, great;
		const char *why;
	};
	// The stock before each case, matching the Stack() calls in the loop; a case that takes
	// nothing expects exactly these.
	const Stacks small = {{3, 2}};
	const Stacks great = {{5, 1}};
	const Case cases[] = {
		{0, 0, true, true, small, great, "type 0 spends no pill"},
		{2, 0, true, true, small, {}, "type 2 takes the last great pill"},
		{2, 1, true, false, small, great, "refused for want of the pill"},
		{1, 4, true, false, small, great, "refused silently"},
		{1, 0, false, true, {{3, 1}}, great, "without its card the server still took source and pill"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// The previous notice has to go first, as one case expects none at all.
		ClearNotice();
		player().cardMap.clear();
		player().cailiaoMap.clear();
		HoldCard(11, 0, 4);
		HoldCard(12, 0, 2);
		Stack(3, BagLogic::TransferPill, 2);
		Stack(5, BagLogic::GreatTransferPill, 1);
		// Stands in for a sent request: the handler works out the source and the pill from these
		// three fields.
		logic().lastSrcIdx = 11;
		logic().lastDesIdx = 12;
		logic().lastType = c.type;
		const Common::StCardInfo grown = Record(12, 1012, 3);
		logic().requestChuanXresult(Transferred(c.res, c.withCard ? &grown : nullptr));
		EXPECT_EQ(player().cardMap.count(11), c.consumed ? 0u : 1u);
		// The target grows only if the transfer succeeded and its card came along; otherwise it
		// keeps level 2.
		EXPECT_EQ(player().cardMap.at(12).level, c.res == 0 && c.withCard ? 3u : 2u);
		EXPECT_EQ(player().cardMap.size(), c.consumed ? 1u : 2u) << "no card made up";
		EXPECT_EQ(StacksOf(BagLogic::TransferPill), c.small);
		EXPECT_EQ(StacksOf(BagLogic::GreatTransferPill), c.great);
		EXPECT_EQ(notice(), c.res == 0 ? lang("CHUANXIU_SUCCEED") : c.res == 1 ? lang("CHUANXIUDAN_LESS") : "");
	}
	// An entirely empty reply has no result, and that must not be read as the successful 0.
	logic().requestChuanXresult(Common::MsgTransferExpRsp());
	EXPECT_EQ(player().cardMap.count(12), 1u) << "a reply without its result changes nothing";
}

TEST_F(XiuLianPanelTest, AProposalIsChargedByTheModeAskedFor)
{
	struct Case
	{
		uint32_t mode;
		uint32_t points, money;
		Stacks pills;
		uint32_t pointsAfter, moneyAfter;
		Stacks pillsAfter;
		const char *why;
	};
	// Mode 1 takes 2 points and 5 pills, mode 2 takes 20 and 50, mode 3 takes 10 of the money and
	// mode 4 takes 100 of it with 30 points. Pills come from the lowest uid first: of {3: 3} and
	// {8: 4}, five pills empty stack 3 and leave two in stack 8. A balance below the price ends at
	// 0, and points short of the price are left alone.
	const Case cases[] = {
		{1, 7, 100, {{3, 3}, {8, 4}}, 5, 100, {{8, 2}}, "five pills across two stacks"},
		{2, 20, 100, {{3, 60}}, 0, 100, {{3, 10}}, "mode 2 leaves 10 of 60"},
		{2, 25, 100, {{3, 50}}, 5, 100, {}, "exactly 50: the stack goes"},
		{3, 0, 100, {{3, 5}}, 0, 90, {{3, 5}}, "no points, no pills"},
		{4, 25, 120, {}, 25, 20, {}, "too few points for mode 4 keeps them"},
		{4, 30, 100, {}, 0, 0, {}, "30 points go"},
		{3, 4, 5, {}, 4, 0, {}, "never below zero"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		player().cardMap.clear();
		player().cailiaoMap.clear();
		HoldCard(21, 0, 5, 0, c.points);
		player().money = c.money;
		for(const auto &[uid, count] : c.pills)
			Stack(uid, BagLogic::CultivationPill, count);
		// The reply does not say which mode it answers, so the price comes from the mode
		// remembered here.
		logic().requestLianxian(21, c.mode);
		newCommands();
		const auto sent = lastSent<Common::MsgCultivateCardReq>(Common::MSG_CULTIVATE_CARD_REQ);
		ASSERT_TRUE(sent);
		EXPECT_EQ(sent->cardidx(), 21u);
		EXPECT_EQ(sent->cutype(), c.mode);

		// Earlier cases leave their proposal waiting, yet this reply is charged: what counts is a
		// new request, not an empty list.
		logic().requestLianxianResult(Proposed(0, 21, 1, 10, 2, -3));
		EXPECT_EQ(player().cardMap.at(21).attrvalue, c.pointsAfter);
		EXPECT_EQ(player().money, c.moneyAfter);
		EXPECT_EQ(StacksOf(BagLogic::CultivationPill), c.pillsAfter);
		ASSERT_EQ(logic().pendingResults.size(), 1u);
		// A repeated reply is no second charge.
		logic().requestLianxianResult(Proposed(0, 21, 1, 10, 2, -3));
		EXPECT_EQ(player().money, c.moneyAfter);
		EXPECT_EQ(StacksOf(BagLogic::CultivationPill), c.pillsAfter);
		EXPECT_EQ(logic().pendingResults.size(), 1u) << "one proposal at most";
	}
}

TEST_F(XiuLianPanelTest, ARefusedProposalChargesNothingAndSaysWhy)
{
	HoldCard(21, 0, 5, 0, 40);
	Stack(3, BagLogic::CultivationPill, 60);
	struct Case
	{
		uint32_t res;
		const char *key;
	};
	// A result of 1 means the pills ran short; any other refusal, such as 9, gets the notice about
	// money.
	for(const Case &c : {Case{1, "PENGYANDAN_LESS"}, Case{2, "YUANBAO_LESS"}, Case{9, "YUANBAO_LESS"}})
	{
		ClearNotice();
		// Mode 2 would have cost 20 points and 50 pills, so a wrongful charge would show against
		// the 40 and 60 expected below.
		logic().requestLianxian(21, 2);
		newCommands();
		logic().requestLianxianResult(Proposed(c.res, 21, 1, 10, 2, -3));
		EXPECT_EQ(notice(), lang(c.key)) << c.res;
		EXPECT_EQ(player().cardMap.at(21).attrvalue, 40u);
		EXPECT_EQ(StacksOf(BagLogic::CultivationPill), (Stacks{{3, 60}}));
		EXPECT_TRUE(logic().pendingResults.empty());
	}
}

TEST_F(XiuLianPanelTest, AProposalIsShownWithTheOtherControlsLockedAndAcceptedOnce)
{
	// Enough for mode 1, and chosen so that the stored 7 and the still displayed 9 can be told
	// apart later on.
	HoldCard(21, 0, 5, 0, 9);
	Stack(3, BagLogic::CultivationPill, 10);
	XiuLianPanel *panel = open();
	ASSERT_NE(panel, nullptr);
	eng::Widget *tab = panel->getCultivateTab();
	EXPECT_TRUE(tab->isVisible()) << "the panel opens on the cultivate tab";
	EXPECT_EQ(Shown(tab, "lb_lianxname"), "card 21");
	EXPECT_EQ(Shown(tab, "lb_attribute"), "9");
	EXPECT_EQ(Shown(tab, "lb_hp"), "900");

	tap("btn_pt1");
	EXPECT_EQ(panel->getType(), 1);
	EXPECT_EQ(Shown(tab, "lb_needdes"), LangFormat::Lang(LangFormat::CultiveTips, 5, 0));
	// Attribute 1 rises by 12 and attribute 3 falls by 4; the type number selects the result row.
	answer(Common::MSG_CULTIVATE_CARD_REQ, Common::MSG_CULTIVATE_CARD_RSP, Proposed(0, 21, 1, 12, 3, -4));
	tap("btn_lx");
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_CULTIVATE_CARD_REQ});
	EXPECT_EQ(Shown(tab, "lb_result1"), "+12");
	// Rows the proposal does not touch are visible but blank, not hidden.
	EXPECT_EQ(Shown(tab, "lb_result2"), "");
	EXPECT_EQ(Shown(tab, "lb_result3"), "-4");
	EXPECT_EQ(Shown(tab, "lb_result4"), "");
	// The two changes added up with a minus in front: 12 - 4 gives -8. It is not the price, which
	// was 2 points.
	EXPECT_EQ(Shown(tab, "lb_result_points"), "-8");
	eng::Text *rise = tab->findByName<eng::Text>("lb_result1");
	EXPECT_EQ(rise->getColor(), eng::Color3B(255, 0, 0));
	EXPECT_EQ(rise->getFontSize(), 24);
	EXPECT_EQ(rise->getPosition(), eng::Vec2(200, 191));
	EXPECT_EQ(tab->findByName("lb_result_points")->getPosition(), eng::Vec2(200, 239));
	EXPECT_EQ(Shown(tab, "btn_lx"), "<hidden>");
	// Until the proposal is answered, the player can neither leave, switch tabs, choose another
	// card nor change the mode.
	EXPECT_EQ(Unlocked(panel), AllLocked);
	EXPECT_EQ(player().cardMap.at(21).attrvalue, 7u);
	// The charge is already stored as 7, while the label waits for the accept or reject.
	EXPECT_EQ(Shown(tab, "lb_attribute"), "9") << "redrawn once the answer comes";
	EXPECT_EQ(hub->refreshes, 1) << "the top bar at once";

	// The locked controls do nothing; asking the arrows says why.
	for(const char *locked : {"btn_close", "btn_chuanxiu", "btn_xianright", "btn_jx1"})
		tap(locked);
	EXPECT_NE(FindPanel<XiuLianPanel>(LAYER_XIULIAN), nullptr);
	EXPECT_TRUE(tab->isVisible());
	// A tap on btn_jx1 that got through would have changed the mode.
	EXPECT_EQ(panel->getType(), 1);
	// Called directly, since the locked arrow takes no touches; the handler has its own check and
	// explains itself.
	panel->lianxianSelectRight(nullptr);
	EXPECT_EQ(notice(), lang("CARDPEIYAMPOS"));
	ClearNotice();

	Common::MsgCultiveOkRsp accepted;
	accepted.set_res(0);
	Common::StCardInfo trained = Record(21, 1021, 5);
	// The card as the server has it after the change: 900 + 12 and 90 - 4, with the points already
	// lowered.
	trained.set_hp(912);
	trained.set_def(86);
	trained.set_attrvalue(7);
	*accepted.mutable_cardinfo() = trained;
	accepted.set_fighting(4321);
	answer(Common::MSG_CULTIVATE_OK_REQ, Common::MSG_CULTIVATE_OK_RSP, accepted);
	tap("btn_ok");
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_CULTIVATE_OK_REQ});
	const auto sent = lastSent<Common::MsgCultiveOkReq>(Common::MSG_CULTIVATE_OK_REQ);
	ASSERT_TRUE(sent);
	EXPECT_EQ(sent->type(), 1u);
	EXPECT_EQ(sent->cardidx(), 21u);
	EXPECT_TRUE(logic().pendingResults.empty());
	EXPECT_EQ(player().cardMap.at(21).hp, 912u);
	EXPECT_EQ(player().fighting, 4321u);
	EXPECT_EQ(Shown(tab, "lb_hp"), "912");
	EXPECT_EQ(Shown(tab, "lb_def"), "86");
	EXPECT_EQ(Shown(tab, "lb_attribute"), "7");
	EXPECT_EQ(Shown(tab, "lb_result1"), "<hidden>");
	EXPECT_EQ(Shown(tab, "btn_ok"), "<hidden>");
	// Only that the button is back matters, so its text is merely compared with the hidden marker.
	EXPECT_NE(Shown(tab, "btn_lx"), "<hidden>");
	EXPECT_EQ(Unlocked(panel), AllUnlocked);
	// One refresh came with the charge and one with the acceptance.
	EXPECT_EQ(hub->refreshes, 2);

	// A fighting power of 0 keeps the player's.
	accepted.set_fighting(0);
	logic().cultiveResult(accepted);
	EXPECT_EQ(player().fighting, 4321u);
}

TEST_F(XiuLianPanelTest, ARejectedProposalSendsNothingAndKeepsItsPrice)
{
	// No points at all: mode 3 can be asked for with money alone.
	HoldCard(21, 0, 5, 0, 0);
	player().money = 50;
	XiuLianPanel *panel = open();
	ASSERT_NE(panel, nullptr);
	tap("btn_jx1");
	// One known attribute and one of type 9, for which the tab has no row; its value still counts
	// in the sum, 5 + 1 = 6.
	answer(Common::MSG_CULTIVATE_CARD_REQ, Common::MSG_CULTIVATE_CARD_RSP, Proposed(0, 21, 2, 5, 9, 1));
	tap("btn_lx");
	newCommands();
	eng::Widget *tab = panel->getCultivateTab();
	EXPECT_EQ(Shown(tab, "lb_result2"), "+5");
	EXPECT_EQ(Shown(tab, "lb_result_points"), "-6");
	for(const char *name : {"lb_result1", "lb_result3", "lb_result4"})
		EXPECT_EQ(Shown(tab, name), "") << "type 9 has no row: " << name;
	EXPECT_EQ(player().money, 40u);

	tap("btn_no");
	// Rejecting is settled locally, with no message to the server.
	EXPECT_TRUE(newCommands().empty());
	EXPECT_TRUE(logic().pendingResults.empty());
	// The 10 paid for the proposal are not given back.
	EXPECT_EQ(player().money, 40u);
	EXPECT_EQ(Unlocked(panel), AllUnlocked);
	EXPECT_EQ(Shown(tab, "btn_no"), "<hidden>");
	EXPECT_NE(Shown(tab, "btn_lx"), "<hidden>");

	// Shown again, then the panel closes: the proposal goes with it.
	answer(Common::MSG_CULTIVATE_CARD_REQ, Common::MSG_CULTIVATE_CARD_RSP, Proposed(0, 21, 2, 5, 1, 1));
	tap("btn_lx");
	newCommands();
	// Called directly because the close button is locked while a proposal waits. A proposal left
	// behind would otherwise still be pending when the panel next opens.
	panel->Close(nullptr);
	EXPECT_TRUE(logic().pendingResults.empty());
	EXPECT_EQ(FindPanel<XiuLianPanel>(LAYER_XIULIAN), nullptr);
}

TEST_F(XiuLianPanelTest, TheModeButtonsAndTheirChecksBeforeTheRequest)
{
	// A single point is too few for modes 1 and 2, which need 2 and 20.
	HoldCard(21, 0, 5, 0, 1);
	XiuLianPanel *panel = open();
	ASSERT_NE(panel, nullptr);
	eng::Widget *tab = panel->getCultivateTab();
	// No mode is chosen on a fresh panel, so the request is stopped with a notice asking for one.
	tap("btn_lx");
	EXPECT_EQ(notice(), lang("PENGYANDAN_TYPE"));
	struct Case
	{
		const char *button;
		int32_t pills, money;
		const char *refusal;
	};
	// The pills and money are those named in the hint for the mode; the last field is the refusal
	// expected, or null if the request goes out.
	const Case cases[] = {
		{"btn_pt1", 5, 0, "ATTRIBUTE_LESS"},
		{"btn_pt10", 50, 0, "ATTRIBUTE_LESS"},
		{"btn_jx1", 0, 10, nullptr},
		{"btn_jx10", 0, 100, nullptr},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.button);
		// Cleared before the tap, so that the notice read below belongs to this case.
		ClearNotice();
		tap(c.button);
		EXPECT_EQ(Shown(tab, "lb_needdes"), LangFormat::Lang(LangFormat::CultiveTips, c.pills, c.money));
		tap("btn_lx");
		if(c.refusal)
		{
			EXPECT_EQ(notice(), lang(c.refusal));
			EXPECT_TRUE(newCommands().empty());
		}
		else
			EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_CULTIVATE_CARD_REQ})
				<< "modes 3 and 4 go out unchecked";
	}
	// Two points are enough for mode 1.
	player().cardMap.at(21).attrvalue = 2;
	tap("btn_pt1");
	tap("btn_lx");
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_CULTIVATE_CARD_REQ});
}

TEST_F(XiuLianPanelTest, TheArrowsStepThroughTheCardsAndAConsumedCardMovesTheCursorOn)
{
	HoldCard(21, 0, 5);
	HoldCard(22, 0, 5);
	HoldCard(23, 1, 5);
	XiuLianPanel *panel = open();
	ASSERT_NE(panel, nullptr);
	eng::Widget *tab = panel->getCultivateTab();
	struct Step
	{
		const char *arrow;
		const char *shown;
	};
	// The left arrow stops at the first card, while the right arrow goes round from the last to
	// the first.
	const Step steps[] = {{"btn_xianleft", "card 21"}, {"btn_xianright", "card 22"}, {"btn_xianright", "card 23"},
		{"btn_xianright", "card 21"}, {"btn_xianright", "card 22"}, {"btn_xianleft", "card 21"}};
	for(const Step &step : steps)
	{
		tap(step.arrow);
		EXPECT_EQ(Shown(tab, "lb_lianxname"), step.shown) << step.arrow;
	}
	tap("btn_xianright");
	EXPECT_EQ(panel->getCursorIdx(), 22u);

	// A transfer consumes the card the cultivate tab shows.
	logic().lastSrcIdx = 22;
	logic().lastType = 0;
	const Common::StCardInfo grown = Record(21, 1021, 6);
	logic().requestChuanXresult(Transferred(0, &grown));
	ClearNotice();
	// The reply handler moves the cursor at once; no arrow has been tapped since.
	EXPECT_EQ(panel->getCursorIdx(), 23u) << "the card after it";
	tap("btn_xianright");
	EXPECT_EQ(panel->getCursorIdx(), 21u);
	EXPECT_EQ(Shown(tab, "lb_xianlv"), "6") << "as the transfer left it";
	tap("btn_jx1");
	// The request has to name the card the cursor reached, not the one consumed.
	tap("btn_lx");
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_CULTIVATE_CARD_REQ});
	const auto sent = lastSent<Common::MsgCultivateCardReq>(Common::MSG_CULTIVATE_CARD_REQ);
	ASSERT_TRUE(sent);
	EXPECT_EQ(sent->cardidx(), 21u);

	// The last card goes too: the cursor goes round to the first.
	player().cardMap.erase(23);
	tap("btn_xianright");
	tap("btn_xianright");
	EXPECT_EQ(panel->getCursorIdx(), 21u);
}

TEST_F(XiuLianPanelTest, WithoutCardsNothingCanBeChosenOrCultivated)
{
	XiuLianPanel *panel = open();
	ASSERT_NE(panel, nullptr);
	EXPECT_EQ(panel->getZOrder(), 10);
	// 0 stands for no card.
	EXPECT_EQ(panel->getCursorIdx(), 0u);
	eng::Widget *tab = panel->getCultivateTab();
	for(const char *name : {"btn_pt1", "btn_pt10", "btn_jx1", "btn_jx10", "btn_xianleft", "btn_xianright", "btn_lx"})
		EXPECT_FALSE(tab->findByName(name)->isTouchEnabled()) << name;
	// The buttons are disabled, so their handlers are called directly to show that they too do
	// nothing without a card.
	panel->requestLianxianLogic(nullptr);
	panel->lianxianSelectRight(nullptr);
	EXPECT_TRUE(newCommands().empty());
	EXPECT_TRUE(tab->isVisible());

	tap("btn_chuanxiu");
	tap("left_panel");
	EXPECT_EQ(notice(), lang("NO_CARDS"));
	EXPECT_EQ(panel->getCardList(), nullptr);
	ClearNotice();
	tap("btn_lianxian");
	EXPECT_TRUE(tab->isVisible());
	// Closing stays possible even though the rest of the tab is disabled.
	tap("btn_close");
	EXPECT_EQ(FindPanel<XiuLianPanel>(LAYER_XIULIAN), nullptr);
}

TEST_F(XiuLianPanelTest, RepliesWithThePanelClosedKeepThePlayerInStep)
{
	// Exactly the 30 points mode 4 takes, and twice its 100 in money.
	HoldCard(21, 0, 5, 0, 30);
	player().money = 200;
	XiuLianPanel *panel = open();
	ASSERT_NE(panel, nullptr);
	tap("btn_jx10");
	tap("btn_lx");
	newCommands();
	// Closed with the request sent and no reply yet, so the mode can only be known to the logic
	// from here on.
	panel->Close(nullptr);

	// The server charged whether the panel is open or not.
	logic().requestLianxianResult(Proposed(0, 21, 1, 40, 2, 3));
	EXPECT_EQ(player().money, 100u);
	EXPECT_EQ(player().cardMap.at(21).attrvalue, 0u);
	Common::MsgCultiveOkRsp accepted;
	accepted.set_res(0);
	Common::StCardInfo trained = Record(21, 1021, 5);
	trained.set_hp(940);
	*accepted.mutable_cardinfo() = trained;
	// Accepted without a panel to redraw; the stored card has to change all the same.
	logic().cultiveResult(accepted);
	EXPECT_EQ(player().cardMap.at(21).hp, 940u);

	// Refusals and a reply without its card store nothing.
	Common::MsgCultiveOkRsp refused = accepted;
	refused.set_res(1);
	refused.mutable_cardinfo()->set_hp(1);
	logic().cultiveResult(refused);
	// Successful but without a card: storing it anyway would add an empty card, which the size
	// check would reveal.
	Common::MsgCultiveOkRsp bare;
	bare.set_res(0);
	logic().cultiveResult(bare);
	EXPECT_EQ(player().cardMap.at(21).hp, 940u);
	EXPECT_EQ(player().cardMap.size(), 1u);
}
