/*
 * Drives the partner collection screen through simulated touches and canned server replies, and
 * checks what the player would see. A typical test puts cards into the player's data, opens the
 * collection, then taps, swipes or calls a handler directly, and compares widget texts, pictures,
 * page numbers and sent commands. Cards must be held before the panel opens, and a reply must be
 * set up before the action that sends its request. Reading the new commands also empties that
 * record, so a bare call to it marks the point from which later checks count.
 */
#include "Classes/cards/PartnerPanel.h"

#include "Classes/cards/CardFigures.h"
#include "Classes/cards/Uplevels.h"
#include "Classes/core/CardLooks.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/util.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "tests/cards/CollectionWorld.h"

#include <algorithm>
#include <utility>

namespace {

// Adds to the shared card fixture a horizontal drag, two readers of what the slots show, and a
// five-card hand that needs a second page. The readers look at visibility because slot widgets are
// reused between pages and tabs: a slot without a card is hidden but stays in the panel's slot
// list.
class PartnerPanelTest : public CollectionWorld
{
protected:
	// A drag across the card list from x to x + dx, below the slots' pictures and buttons.
	static void Swipe(float dx)
	{
		// Starting at 300 leaves room in both directions: the tests drag as far as 450 to the
		// right and 150 to the left. Both ends share one y, so the distance is purely horizontal.
		const float x = 300;
		const float y = 60;
		eng::UiDriver::swipe(eng::Vec2(x, y), eng::Vec2(x + dx, y));
	}

	// The names of the partner slots that show, in slot order.
	static std::vector<std::string> ShownSlots(const PartnerPanel &panel)
	{
		// Slot names carry the card number, such as parter_14, so this one list shows which cards
		// are on screen and in what order. It is empty when no slot is visible, as on the souls
		// tab.
		std::vector<std::string> shown;
		for(eng::Widget *slot : panel.getPartnerSlots())
			if(slot->isVisible())
				shown.push_back(slot->getName());
		return shown;
	}

	static size_t ShownSouls(const PartnerPanel &panel)
	{
		// Bound once so that begin and end come from the same container. count_if returns a signed
		// count, hence the cast for comparing with unsigned numbers.
		const auto &slots = panel.getSoulSlots();
		return static_cast<size_t>(
			std::count_if(slots.begin(), slots.end(), [](eng::Widget *slot) { return slot->isVisible(); }));
	}

	// Five reserve cards of qualities 4, 4, 3, 3 and 1, so the page after the
	// first shows the quality 1 card in the slot the first stage-20 card had.
	void HoldFive()
	{
		// The arguments are card number, card kind, formation place (0 for a reserve card),
		// quality, level and stage. Levels and stages are picked for the advance button: stage 20
		// is the top, card 4 at level 5 may not advance, and cards 3 and 5 at level 6 may.
		HoldCard(1, 1004, 0, 4, 6, 20);
		HoldCard(2, 2001, 0, 4, 6, 20);
		HoldCard(3, 1003, 0, 3, 6, 5);
		HoldCard(4, 2002, 0, 3, 5, 0);
		HoldCard(5, 1001, 0, 1, 6, 19);
	}
};

} // namespace

// Guards the contract between code and layout files: widgets are looked up by name, so a renamed
// or missing one would otherwise show up only when its screen is used.
TEST_F(PartnerPanelTest, LayoutsHoldEveryWidgetTheScreensNeed)
{
	// Created before the first layout is loaded, so that whatever loading logs is caught for the
	// check at the end.
	eng::LogCapture quiet;
	// Shared by the soul's card view and the partner details, which show the same card values
	// under the same widget names.
	const std::vector<const char *> cardValues = {"lb_name", "lb_quality", "lb_infostage", "lb_hp", "lb_gas",
		"lb_atk", "lb_def", "lb_baoji", "lb_gedang", "TextArea_des", "lb_skill_name", "lb_skill_des",
		"lb_skill_level", "label_gold_0", "label_copper_0"};
	// Takes the base list by value, so the details' extra names are added to a copy and the shared
	// list stays as it is for the other row.
	auto with = [](std::vector<const char *> base, std::initializer_list<const char *> more) {
		base.insert(base.end(), more);
		return base;
	};
	// A row is a layout file followed by its texts, its pictures, its buttons and its remaining
	// widgets. The names must match the layouts letter for letter, so odd spellings such as
	// bnt_close, btn_cancle and parts like "/" have to stay unless the layout changes with them.
	const LayoutWidgets layouts[] = {
		{PartnerPanel::LayoutFile, {"label_gold", "label_copper", "lb_soulnum"}, {"pic_copper_0"},
			{"btn_close", "btn_huoban", "btn_hunpo"}, {"menu_tab", "huoban_panel"}},
		{PartnerPanel::SlotFile, {"label_hero", "label_quality", "label_lv", "label_jingjie", "label_power"},
			{"pic_cardbox", "pic_pro", "icon_hero_male", "img_battel"}, {"btn_advanced"}, {}},
		{PartnerPanel::SoulSlotFile, {"lb_hun_name", "lb_hun_quality", "lb_hun_lv", "lb_hun_num"},
			{"pic_cardbox_blue1", "pic_profe", "icon_hero_male1_Clone"}, {"btn_pohun"}, {}},
		{PartnerPanel::SoulInfoFile, cardValues, {"pic_icon_0", "pic_pro", "icon_hero_0", "iv_skill_icon_frame",
			"skill_icon"}, {"btn_close_0"}, {"cads_panel", "skill_panel"}},
		{PartnerPanel::PreviewFile, {"lb_hp", "lb_gas", "lb_atk", "lb_def", "later_hp", "later_gas", "later_atk",
			"later_def", "need_soul", "lb_info"}, {}, {"btn_advanced", "btn_back"}, {}},
		{PartnerInfo::LayoutFile, with(cardValues, {"lb_lv", "lb_lv1", "lb_infofight", "label_own_level_0_0",
			"need_exp", "/", "curr_exp"}), {"pic_icon_0", "pic_pro", "icon_hero_0", "pic_isfight",
			"iv_skill_icon_frame", "skill_icon", "pic_weapon", "pic_close", "pic_fabao"},
			{"btn_close_0", "btn_change", "btn_fenjie", "btn_weapon", "bnt_close", "btn_fabao"},
			{"cads_panel", "skill_panel", "pic_exp_bar_0"}},
		{PartnerInfo::ConfirmFile, {}, {}, {"btn_yes", "btn_no"}, {}},
		{ResetSkill::LayoutFile, {"lb_skill_name", "ta_skill_des", "lb_skill_level", "lv_count"}, {},
			{"btn_close", "btn_reset", "btn_agree", "btn_disagree"}, {}},
		{ResetSkill::CostFile, {"text_frame"}, {}, {"btn_ok", "btn_cancle"}, {}},
		{Uplevels::LayoutFile, {"label_level", "label_name", "number", "label_atk", "label_def", "label_hp",
			"label_gas", "label_after_lv", "label_after_atk", "label_after_def", "label_after_hp",
			"label_after_gas", "label_add_atk", "label_add_def", "label_add_hp", "label_add_gas"},
			{"pic_rotate", "icon_hero", "pic_", "img_pro"}, {}, {}},
	};
	for(const LayoutWidgets &layout : layouts)
		ExpectWidgets(layout);
	// The experience bar sits among the remaining widgets in the table, so its type is checked
	// separately here: it has to be found as a LoadingBar and not just by name. The assertion
	// stops the test before a failed load is dereferenced.
	eng::RefPtr<eng::Widget> details = eng::LayoutReader::loadFromFile(PartnerInfo::LayoutFile);
	ASSERT_TRUE(details);
	EXPECT_TRUE(details->findByName<eng::LoadingBar>("pic_exp_bar_0"));
	// The message after the check is evaluated only when the check fails, so front() is not called
	// on an empty list.
	EXPECT_TRUE(quiet.lines().empty()) << quiet.lines().front();
}

// A page holds four slots, so the page count is the number of cards divided by four and rounded
// up, but at least one: 0 cards give 1 page, 5 give 2 and 9 give 3.
TEST_F(PartnerPanelTest, PagesAreExactlyEnoughForTheCardsAndSwipesStopAtTheLast)
{
	struct Case
	{
		uint32_t cards;
		uint32_t pages;
		size_t lastPageShows;
	};
	const Case cases[] = {{0, 1, 0}, {1, 1, 1}, {4, 1, 4}, {5, 2, 1}, {8, 2, 4}, {9, 3, 1}};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.cards);
		EXPECT_EQ(CardFigures::PageCount(c.cards), c.pages);
		// Emptied so that a case holds exactly its own cards and does not depend on the order of
		// the table.
		player().cardMap.clear();
		for(uint32_t idx = 1; idx <= c.cards; ++idx)
			HoldCard(idx, 1001, 0, 1, 1);
		// After the first card bag the partner button opens it at once.
		if(logic().cardBagFetched)
			logic().requestCardbag();
		PartnerPanel *panel = logic().cardBagFetched ? FindPanel<PartnerPanel>(LAYER_PARTNER) : openCollection();
		ASSERT_NE(panel, nullptr);
		EXPECT_EQ(panel->getPartnerPageCount(), c.pages);
		// Makes more swipes than there are pages to turn. Nine cards give three pages, so five
		// swipes are made where two reach the last page; the other three must change nothing.
		for(uint32_t swipe = 0; swipe < c.pages + 2; ++swipe)
			Swipe(150);
		EXPECT_EQ(panel->getPartnerPage(), c.pages - 1) << "no page past the cards";
		EXPECT_EQ(ShownSlots(*panel).size(), c.lastPageShows);
		// The next case needs a newly opened panel, so this one has to be gone before the loop
		// goes on.
		tap("btn_close");
		EXPECT_EQ(FindPanel<PartnerPanel>(LAYER_PARTNER), nullptr);
	}
}

// A drag to the right goes to the next page and a drag to the left goes back. The limit is strict:
// exactly 100 points in either direction leaves the page alone, 101 turns it.
TEST_F(PartnerPanelTest, ASwipeTurnsAPageOnlyBeyondAHundredPoints)
{
	HoldFive();
	PartnerPanel *panel = openCollection();
	ASSERT_NE(panel, nullptr);
	struct Step
	{
		float dx;
		uint32_t page;
	};
	// The steps build on each other. The page stays 0 at 100, stays 0 at -101 because there is no
	// page before the first, becomes 1 at 101, holds through 100 and -100, and returns to 0 at
	// -101.
	const Step steps[] = {{100, 0}, {-101, 0}, {101, 1}, {100, 1}, {-100, 1}, {-101, 0}};
	for(const Step &step : steps)
	{
		SCOPED_TRACE(step.dx);
		Swipe(step.dx);
		EXPECT_EQ(panel->getPartnerPage(), step.page);
	}
	// A tap on the list turns nothing.
	eng::UiDriver::tapAt(eng::Vec2(300, 60));
	EXPECT_EQ(panel->getPartnerPage(), 0u);
}

// Formation cards come first, ordered by quality and not by formation place: card 14 (quality 3,
// place 3) precedes card 12 (quality 2, place 1). The reserve follows by quality: 13 with 4, 15
// with 3, and 11 with 1, which falls onto the second page.
TEST_F(PartnerPanelTest, FormationCardsComeFirstThenTheBestAndEachSlotShowsItsCard)
{
	HoldCard(11, 1001, 0, 1, 3);
	HoldCard(12, 1002, 1, 2, 4);
	HoldCard(13, 1004, 0, 4, 7);
	HoldCard(14, 1003, 3, 3, 8);
	HoldCard(15, 2002, 0, 3, 9);
	PartnerPanel *panel = openCollection();
	ASSERT_NE(panel, nullptr);
	EXPECT_EQ(ShownSlots(*panel), (std::vector<std::string>{"parter_14", "parter_12", "parter_13", "parter_15"}));

	eng::Widget *slot = eng::UiDriver::findVisible("parter_13");
	ASSERT_NE(slot, nullptr);
	EXPECT_EQ(TextOf(slot, "label_hero"), "铁臂金刚");
	EXPECT_EQ(slot->findByName("label_hero")->getColor(), CardLooks::Unpack(CardLooks::GetColorByQuality(4)));
	EXPECT_EQ(TextOf(slot, "label_quality"), lang("LEGEND"));
	EXPECT_EQ(TextOf(slot, "label_lv"), "7");
	EXPECT_EQ(TextOf(slot, "label_power"), "513");
	EXPECT_EQ(ImageOf(slot, "pic_cardbox"), "ui/recruit/card-box-1.png");
	EXPECT_EQ(ImageOf(slot, "icon_hero_male"), "ui/bigHead/card1004.png");
	EXPECT_EQ(ImageOf(slot, "pic_pro"), "ui/common/pic_fa.png");
	EXPECT_FALSE(slot->findByName("img_battel")->isVisible());
	EXPECT_TRUE(eng::UiDriver::findVisible("parter_14/img_battel")) << "a formation card is marked";
	// The panel's card list covers both pages, not just the four cards on screen, so the quality 1
	// card is at its end even before the swipe.
	EXPECT_EQ(panel->getCardList().back().idx, 11u);

	Swipe(150);
	EXPECT_EQ(ShownSlots(*panel), std::vector<std::string>{"parter_11"});
	// The slot that showed card 13 is hidden now. If it kept its old name, a lookup by name could
	// still reach a card that is no longer displayed.
	EXPECT_EQ(eng::UiDriver::findVisible("parter_13"), nullptr) << "a hidden slot keeps no card's name";
}

// Slots are reused from page to page, so touch has to be switched on again as well as off.
// Otherwise a slot that once showed a top-stage card would stay dead for the next card placed in
// it.
TEST_F(PartnerPanelTest, TheAdvanceButtonShowsEachCardsStateAndTakesTouchesOnlyWhenItCanAdvance)
{
	HoldFive();
	PartnerPanel *panel = openCollection();
	ASSERT_NE(panel, nullptr);
	struct Case
	{
		uint32_t idx;
		const char *image;
		bool touchable;
	};
	// Card 1 is at stage 20, the top. Card 3 is at level 6 and stage 5 and can advance. Card 4 is
	// at level 5 and stage 0 and gets the grey picture.
	const Case cases[] = {
		{1, "ui/partner/fullevel.png", false},
		{3, "ui/partner/btn_advanced01.png", true},
		{4, "ui/partner/jinjiehui.png", false},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.idx);
		auto *button = eng::UiDriver::findVisible<eng::Button>(SlotOf(c.idx) + "/btn_advanced");
		ASSERT_NE(button, nullptr);
		EXPECT_EQ(button->getDisplayImage(), c.image);
		EXPECT_EQ(button->isTouchEnabled(), c.touchable);
	}
	// The first slot showed a card at the top stage; on the next page it
	// shows one that can advance, and takes touches again.
	ASSERT_EQ(ShownSlots(*panel).front(), SlotOf(1));
	Swipe(150);
	ASSERT_EQ(ShownSlots(*panel), std::vector<std::string>{SlotOf(5)});
	auto *reused = eng::UiDriver::findVisible<eng::Button>(SlotOf(5) + "/btn_advanced");
	ASSERT_NE(reused, nullptr);
	EXPECT_TRUE(reused->isTouchEnabled());
	EXPECT_EQ(reused->getDisplayImage(), "ui/partner/btn_advanced01.png");

	// Taps on the grey and full buttons open nothing.
	Swipe(-150);
	for(uint32_t idx : {1u, 4u})
	{
		eng::UiDriver::tap(SlotOf(idx) + "/btn_advanced");
		EXPECT_EQ(panel->getPreview(), nullptr);
	}
}

TEST_F(PartnerPanelTest, ThePreviewShowsTheNextStagesGainsFromTheTable)
{
	// The expected gains and soul costs hold for the small tables, so these are put in place
	// before the panel opens.
	UseSmallTables();
	HoldCard(7, 1003, 0, 3, 11, 1);
	HoldCard(8, 2001, 0, 3, 11, 0);
	HoldCard(9, 2002, 0, 3, 11, 2);
	HoldCard(10, 2003, 0, 3, 11, 19);
	PartnerPanel *panel = openCollection();
	ASSERT_NE(panel, nullptr);
	struct Case
	{
		uint32_t idx;
		const char *hp, *atk, *def, *gas, *soul, *info;
	};
	// Ten levels past the first: each gain is ten steps of the rows' difference.
	const Case cases[] = {
		{7, "+400", "+80", "+40", "+20", "25", "进阶到1阶，防御提升160"},
		{8, "+600", "+120", "+60", "+30", "20", "进阶到0阶，防御提升240"},
		{10, "+600", "+120", "+60", "+30", "115", "进阶到19阶，防御提升240"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.idx);
		tap(SlotOf(c.idx) + "/btn_advanced");
		eng::Widget *preview = panel->getPreview();
		ASSERT_NE(preview, nullptr);
		EXPECT_EQ(TextOf(preview, "lb_hp"), "1000");
		EXPECT_EQ(TextOf(preview, "later_hp"), c.hp);
		EXPECT_EQ(TextOf(preview, "later_atk"), c.atk);
		EXPECT_EQ(TextOf(preview, "later_def"), c.def);
		EXPECT_EQ(TextOf(preview, "later_gas"), c.gas);
		EXPECT_EQ(TextOf(preview, "need_soul"), c.soul);
		EXPECT_EQ(TextOf(preview, "lb_info"), c.info);
		// The preview has to be closed before the next card's turn; the path names the preview
		// because btn_back belongs to it and not to the panel.
		tap("advanced/btn_back");
		EXPECT_EQ(panel->getPreview(), nullptr);
	}

	// Without a next step only the values show, and its button sends nothing.
	newCommands();
	tap(SlotOf(9) + "/btn_advanced");
	ASSERT_NE(panel->getPreview(), nullptr);
	// The preview still opens for card 9 at stage 2, but the gain stays empty instead of showing a
	// zero or the previous card's number.
	EXPECT_EQ(TextOf(panel->getPreview(), "later_hp"), "");
	tap("advanced/btn_advanced");
	EXPECT_TRUE(newCommands().empty());
}

// Follows one advancement from stage 19 to 20: preview, request, reply, redrawn slot and popup.
// Stage 20 is chosen because it also turns the button into its full, untouchable form.
TEST_F(PartnerPanelTest, AnAdvancementFromThePreviewRedrawsTheSlotUnderItsPopup)
{
	UseSmallTables();
	HoldCard(7, 1003, 0, 3, 11, 19);
	PartnerPanel *panel = openCollection();
	ASSERT_NE(panel, nullptr);
	newCommands();
	tap(SlotOf(7) + "/btn_advanced");
	Common::MsgUpStageCardRsp done;
	done.set_res(0);
	*done.mutable_cardinfo() = Record(7, 1003, 11);
	// Record is given only card number, kind and level, so quality and the advanced values are set
	// on top. Quality stays at 3 as held; the stage, attack and power differ from the held card to
	// prove that the reply is what gets drawn.
	done.mutable_cardinfo()->set_quality(3);
	done.mutable_cardinfo()->set_stage(20);
	done.mutable_cardinfo()->set_atk(320);
	done.mutable_cardinfo()->set_fighting(777);
	done.set_soulnum(0);
	done.set_fighting(2000);
	// Set up before the tap, so the answer is ready when the button sends the request.
	answer(Common::MSG_UPSTAGE_CARD_REQ, Common::MSG_UPSTAGE_CARD_RSP, done);
	tap("advanced/btn_advanced");
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_UPSTAGE_CARD_REQ});
	EXPECT_EQ(lastSent<Common::MsgUpStageCardReq>(Common::MSG_UPSTAGE_CARD_REQ)->cardidx(), 7u);

	EXPECT_EQ(panel->getPreview(), nullptr) << "the preview goes";
	auto *button = eng::UiDriver::findAny(SlotOf(7) + "/btn_advanced");
	ASSERT_NE(button, nullptr);
	EXPECT_EQ(button->getDisplayImage(), "ui/partner/fullevel.png");
	EXPECT_FALSE(button->isTouchEnabled());
	EXPECT_EQ(TextOf(eng::UiDriver::findAny(SlotOf(7)), "label_jingjie"), "20");
	EXPECT_EQ(TextOf(eng::UiDriver::findAny(SlotOf(7)), "label_power"), "777");
	EXPECT_EQ(TextOf(panel->getRoot(), "lb_soulnum"), "0");
	auto *popup = FindPanel<Uplevels>(LAYER_UPLEVELS);
	ASSERT_NE(popup, nullptr);
	// The popup belongs to the panel, so the collection stays underneath it and its slot can be
	// checked while the popup is open.
	EXPECT_EQ(popup->getParent(), panel);
	EXPECT_EQ(TextOf(popup->getRoot(), "label_add_atk"), "+120");

	// The card at its top stage: its preview is refused.
	popup->closeLayer();
	// The button takes no touches at the top stage, so a tap could not reach the handler. Calling
	// OpenAdvance directly shows that it refuses the card by itself and does not rely on the
	// button being disabled.
	eng::Widget *slot = eng::UiDriver::findAny(SlotOf(7));
	auto *full = dynamic_cast<eng::Button *>(slot->findByName("btn_advanced"));
	ASSERT_NE(full, nullptr);
	panel->OpenAdvance(full);
	EXPECT_EQ(notice(), lang("JINJIE_OVER"));
	EXPECT_EQ(panel->getPreview(), nullptr);
}

// Six cards make two partner pages of 4 and 2, and the small soul table's five entries make two
// soul pages of 4 and 1. Both tabs share the drag area, but a swipe turns the pages of the tab
// that is showing.
TEST_F(PartnerPanelTest, TheSoulsTabListsTheSoulTableAndKeepsBothPages)
{
	UseSmallTables();
	for(uint32_t idx = 1; idx <= 6; ++idx)
		HoldCard(idx, 2001, 0, 3, 1);
	PartnerPanel *panel = openCollection();
	ASSERT_NE(panel, nullptr);
	Swipe(150);
	ASSERT_EQ(panel->getPartnerPage(), 1u);

	tap("btn_hunpo");
	EXPECT_FALSE(panel->isPartnersShown());
	EXPECT_TRUE(ShownSlots(*panel).empty());
	EXPECT_EQ(panel->getSoulPageCount(), 2u);
	EXPECT_EQ(ShownSouls(*panel), 4u);
	eng::Widget *first = panel->getSoulSlots().front();
	EXPECT_EQ(first->getTag(), 1);
	EXPECT_EQ(TextOf(first, "lb_hun_name"), "青云剑客");
	EXPECT_EQ(TextOf(first, "lb_hun_num"), "20");
	EXPECT_EQ(TextOf(first, "lb_hun_lv"), "1");

	newCommands();
	Swipe(150);
	EXPECT_EQ(panel->getSoulPage(), 1u);
	EXPECT_EQ(ShownSouls(*panel), 1u);
	// A soul of a kind the card table lacks: empty texts, and nothing opens or converts.
	eng::Widget *unknown = panel->getSoulSlots().front();
	EXPECT_EQ(TextOf(unknown, "lb_hun_name"), "");
	// A conversion button carries the card kind in its tag; 0 marks a kind without a card.
	EXPECT_EQ(unknown->findByName("btn_pohun")->getTag(), 0);
	tap("icon_hero_male1_Clone");
	EXPECT_EQ(panel->getRoot()->findByName(PartnerPanel::SoulInfoName), nullptr);
	tap("btn_pohun");
	EXPECT_TRUE(newCommands().empty());

	// A reply that redraws the cards leaves the souls on screen.
	panel->updatePartner();
	EXPECT_TRUE(ShownSlots(*panel).empty());
	tap("btn_huoban");
	EXPECT_EQ(panel->getPartnerPage(), 1u) << "each tab keeps its page";
	EXPECT_EQ(ShownSlots(*panel).size(), 2u);
	EXPECT_EQ(ShownSouls(*panel), 0u);
}

// Runs on the regular tables and reads the expected values from the same configuration, so changed
// card data does not break it.
TEST_F(PartnerPanelTest, ASoulsPictureShowsTheCardItConvertsInto)
{
	PartnerPanel *panel = openCollection();
	ASSERT_NE(panel, nullptr);
	tap("btn_hunpo");
	// The souls in soul id order: the first is card kind 1001's.
	eng::Widget *picture = panel->getSoulSlots().front()->findByName("icon_hero_male1_Clone");
	ASSERT_NE(picture, nullptr);
	ASSERT_EQ(picture->getTag(), 1001);
	// The picture's tag is the card kind, and the handler uses it to find the card to show.
	panel->OpenSoulCard(picture);
	eng::Widget *info = panel->getRoot()->findByName(PartnerPanel::SoulInfoName);
	ASSERT_NE(info, nullptr);
	EXPECT_TRUE(info->isVisible());
	const CardsItem card = CardsItemConfig::GetInstance()->FindCards(1001);
	EXPECT_EQ(TextOf(info, "lb_name"), card.card_name);
	EXPECT_EQ(TextOf(info, "lb_hp"), std::to_string(card.hp));
	EXPECT_EQ(TextOf(info, "lb_baoji"), util::toString(card.crit_pro));
	EXPECT_EQ(TextOf(info, "lb_skill_name"), SkillConfig::GetInstance()->FindItem(card.gifts_skill).skill_name);
	EXPECT_FALSE(info->findByName("lb_skill_des")->isVisible());
	EXPECT_EQ(TextOf(info, "label_gold_0"), "100");
	tap("hunpocardinfo/btn_close_0");
	EXPECT_EQ(panel->getRoot()->findByName(PartnerPanel::SoulInfoName), nullptr);
}

TEST_F(PartnerPanelTest, SoulConversionIsRefusedForAKindHeldWhateverItsNumber)
{
	// Card numbers and card kinds are separate values that can coincide. A check by number would
	// refuse kind 1001, which is not held, and let kind 1003 through, because no card has number
	// 1003.
	UseSmallTables();
	// Card number 1001 is of another kind; kind 1003 is held under number 9.
	HoldCard(1001, 2001, 1, 3, 1);
	HoldCard(9, 1003, 0, 3, 1);
	PartnerPanel *panel = openCollection();
	ASSERT_NE(panel, nullptr);
	tap("btn_hunpo");
	newCommands();
	eng::Widget *third = panel->getSoulSlots()[2];
	ASSERT_EQ(third->findByName("btn_pohun")->getTag(), 1003);
	// The refusal happens on the client: the notice appears and no request goes out.
	panel->Convert(third->findByName("btn_pohun"));
	EXPECT_EQ(notice(), lang("YONGYOUKAPAI"));
	EXPECT_TRUE(newCommands().empty());

	// Kind 1001 is not held: the server decides, and here grants it.
	SystemLayer::Destroy();
	// The refusal notice is cleared first, so the notice read below comes from the conversion.
	Common::MsgSoulConvertRsp granted;
	granted.set_res(0);
	*granted.mutable_cardinfo() = Record(20, 1001, 1);
	granted.set_sounum(4);
	answer(Common::MSG_SOULCONVERT_REQ, Common::MSG_SOULCONVERT_RSP, granted);
	panel->Convert(panel->getSoulSlots()[0]->findByName("btn_pohun"));
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_SOULCONVERT_REQ});
	EXPECT_EQ(lastSent<Common::MsgSoulConvertReq>(Common::MSG_SOULCONVERT_REQ)->soulid(), 1001u);
	// The granted card is stored under the number the server gave it, 20, while its kind is 1001.
	// The last part relies on this: the same soul must now be refused because of its kind.
	EXPECT_EQ(player().cardMap.count(20), 1u);
	EXPECT_EQ(TextOf(panel->getRoot(), "lb_soulnum"), "4");
	EXPECT_EQ(notice(), lang("HUANHUA_SUCCEED"));

	// Now held: refused before any request.
	SystemLayer::Destroy();
	panel->Convert(panel->getSoulSlots()[0]->findByName("btn_pohun"));
	EXPECT_EQ(notice(), lang("YONGYOUKAPAI"));
	EXPECT_TRUE(newCommands().empty());
}

// The collection is hidden while the details are open, not closed, which is why it comes back on
// the page the player left.
TEST_F(PartnerPanelTest, DetailsOpenFromASlotAndTheCollectionComesBackWhenTheyClose)
{
	HoldFive();
	PartnerPanel *panel = openCollection();
	ASSERT_NE(panel, nullptr);
	Swipe(150);
	newCommands();
	PartnerInfo *details = openDetails(5, 1, 3);
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_VIM_EXPANDCARD_REQ});
	EXPECT_EQ(lastSent<Common::MsgViewExpandCardReq>(Common::MSG_VIM_EXPANDCARD_REQ)->cardidx(), 5u);
	ASSERT_NE(details, nullptr);
	EXPECT_EQ(details->getShownCard().idx, 5u);
	EXPECT_FALSE(panel->isVisible());
	EXPECT_EQ(logic().skillnum, 1);

	tap("btn_close_0");
	EXPECT_EQ(FindPanel<PartnerInfo>(LAYER_PARTNER_INFO), nullptr);
	EXPECT_TRUE(panel->isVisible());
	EXPECT_EQ(panel->getPartnerPage(), 1u);

	// A picture's tag beyond the list opens nothing.
	eng::Widget *picture = panel->getPartnerSlots()[1]->findByName("pic_cardbox");
	// The tag, not the slot, decides which card opens. Five cards are held, so 99 lies past the
	// end and -1 before the start; both must be turned away before a request is sent.
	picture->setTag(99);
	panel->OpenDetails(picture);
	picture->setTag(-1);
	panel->OpenDetails(picture);
	EXPECT_TRUE(newCommands().empty());
}

// Resolving card 5 leaves four cards, which fit on one page. The panel stood on page index 1, so
// it has to step back to 0; otherwise it would show an empty page.
TEST_F(PartnerPanelTest, AResolvedCardOnTheLastPageBringsThePageBackWithinTheCards)
{
	HoldFive();
	PartnerPanel *panel = openCollection();
	ASSERT_NE(panel, nullptr);
	Swipe(150);
	ASSERT_EQ(panel->getPartnerPage(), 1u);
	ASSERT_NE(openDetails(5), nullptr);
	tap("btn_fenjie");
	Common::MsgFenjieRsp resolved;
	resolved.set_ret(0);
	resolved.set_soulnum(9);
	// Registered after the confirmation opens but before btn_yes, the tap that sends the request.
	// The exchange afterwards delivers the reply that removes the card.
	answer(Common::MSG_FENJIECARDREQ, Common::MSG_FENJIECARDRSP, resolved);
	tap("btn_yes");
	exchange();
	EXPECT_EQ(player().cardMap.count(5), 0u);
	EXPECT_EQ(FindPanel<PartnerInfo>(LAYER_PARTNER_INFO), nullptr);
	EXPECT_TRUE(panel->isVisible());
	EXPECT_EQ(panel->getPartnerPageCount(), 1u);
	EXPECT_EQ(panel->getPartnerPage(), 0u);
	EXPECT_EQ(ShownSlots(*panel).size(), 4u);
	EXPECT_EQ(TextOf(panel->getRoot(), "lb_soulnum"), "9");
}

TEST_F(PartnerPanelTest, TheTutorialsEquipmentStepsFrameTheCardTheWeaponSlotAndTheCloses)
{
	// Card 1 has a formation place, so it takes the first slot, the one the tutorial frames. Card
	// 2 lands outside the frame and serves as the refused tap.
	HoldCard(1, 2002, 1, 3, 1);
	HoldCard(2, 1003, 0, 3, 1);
	std::vector<std::pair<uint32_t, int>> opened;
	// Takes the place of the inventory screen and records the card number and equipment kind it is
	// asked for; the weapon button must pass card 1 and kind 1.
	HubLinks::GetInstance().SetEquipBag([&opened](uint32_t idx, int kind) { opened.emplace_back(idx, kind); });
	// The hub's partner button was step 10: the collection frames a card.
	player().newtaskid = 11;
	// The tutorial's state is static and is read when a screen opens, so it has to be set before
	// openCollection.
	NewPlayer::currentNewPlayerIndex = 11;
	NewPlayer::isGameBegin = false;
	NewPlayer::isNewPlayer = true;
	// Each step shown is reported (its request waits with the waiting
	// indicator up), and the next is the one after it.
	PartnerPanel *panel = openCollection();
	ASSERT_NE(panel, nullptr);
	EXPECT_EQ(player().newtaskid, 12u);
	newCommands();
	tap(SlotOf(2) + "/pic_cardbox");
	EXPECT_TRUE(newCommands().empty()) << "a card outside the frame takes no touch";

	// The first card's picture is in the frame; its details frame the weapon slot.
	PartnerInfo *details = openDetails(1);
	ASSERT_NE(details, nullptr);
	EXPECT_EQ(player().newtaskid, 13u);
	// Lets the waiting step report finish. Until then the waiting indicator is up and the next tap
	// would not count.
	exchange();
	tap("btn_weapon");
	EXPECT_EQ(opened, (std::vector<std::pair<uint32_t, int>>{{1, 1}}));
	// The inventory shows steps 13 and 14; the details' and the collection's
	// closes are in the frames of 14 and 15.
	NewPlayer::ShowOnRunningScene();
	exchange();
	// Stands for the inventory showing its second step. The two calls move the saved step from 13
	// to 15 without a real inventory, with an exchange after each.
	NewPlayer::ShowOnRunningScene();
	exchange();
	EXPECT_EQ(player().newtaskid, 15u);
	tap("btn_close_0");
	EXPECT_EQ(FindPanel<PartnerInfo>(LAYER_PARTNER_INFO), nullptr);
	EXPECT_EQ(player().newtaskid, 16u);
	exchange();
	tap("btn_close");
	EXPECT_EQ(FindPanel<PartnerPanel>(LAYER_PARTNER), nullptr);
	EXPECT_EQ(player().newtaskid, 17u) << "past the chapter's closing talk";
	exchange();
	// Static state outlives this test, so the tutorial is switched off for the tests that follow.
	NewPlayer::isNewPlayer = false;
}
