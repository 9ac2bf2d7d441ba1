/*
 * Checks the strengthening panel: its information area, its lists by page, the selection frame,
 * and what a server reply changes. A case gives the player pieces with HoldPiece, opens the panel
 * for one uid and then taps tabs, rows or the strengthen button. BagLogic's strengthenUid is the
 * shared selection that the frame, the information and the request have to agree on. Pages count
 * from 1: weapons, armour, then talismans. Pieces must be held before open(), which has BagLogic
 * parse them ahead of building the panel.
 */
#include "Classes/items/StrengthLayer.h"

#include "tests/items/ItemsWorld.h"

#include <string>

namespace {

class StrengthLayerTest : public ItemsWorld
{
protected:
	// Strengthening opened for piece `uid`, as the inventory opens it.
	StrengthLayer *open(uint32_t uid)
	{
		BagLogic::GetInstance()->parseEquip();
		BagLogic::GetInstance()->strengthenUid = uid;
		// The local reference owns the panel until addChild hands it to the hub. The raw pointer
		// returned is good for as long as the hub keeps the panel.
		eng::RefPtr<StrengthLayer> panel = CommonLayer::createWithTag<StrengthLayer>(LAYER_STRENGTH);
		// A fatal assertion cannot return a pointer, so the failure is recorded here and null goes
		// back for the caller's ASSERT_TRUE.
		EXPECT_TRUE(panel);
		if(!panel)
			return nullptr;
		panel->CreatGUI(uid);
		hub->addChild(panel.get(), StrengthLayer::ZOrder);
		return panel.get();
	}

	static eng::Widget *Info(StrengthLayer *panel) { return In<eng::Widget>(panel->GetRootWidget(), "information_panel"); }

	// Which row the selection frame stands on, by its position; empty when
	// the page has no frame.
	static std::string Framed(StrengthLayer *panel, int page)
	{
		eng::ScrollView *list = panel->GetScrollViewByPageIndex(page);
		eng::Widget *frame = In<eng::Widget>(list, "kuang");
		if(!frame)
			return {};
		// The frame is a sibling of the rows, so it is skipped, and a row matches only when both
		// positions are exactly equal. A frame that matches no row gives "<nowhere>", which
		// differs from having no frame.
		for(eng::Widget *row : list->getInnerContainer()->getWidgetChildren())
			if(row != frame && row->getPosition() == frame->getPosition())
				return row->getName();
		return "<nowhere>";
	}
};

} // namespace

TEST_F(StrengthLayerTest, TheInformationShowsThisLevelAndTheNext)
{
	struct Case
	{
		uint32_t id;
		uint32_t level;
		const char *caption;
		std::string value, next;
		// A pointer to member picks the cost column, since weapons and talismans pay from
		// different fields of the same UpEquip row.
		int32_t UpEquip::*cost;
		const char *why;
	};
	const GoodsItems sword = GoodsItemsConfig::GetInstance()->FindGoods(3001);
	const GoodsItems mirror = GoodsItemsConfig::GetInstance()->FindGoods(3025);
	// Level 1 is the bare base value, so level n adds the step n - 1 times. The sword at level 4
	// shows atk + 3 * atk_add and promises atk + 4 * atk_add.
	const Case cases[] = {
		{3001, 4, "QIANGHUA_ATK", std::to_string(sword.atk + 3 * sword.atk_add),
			std::to_string(sword.atk + 4 * sword.atk_add), &UpEquip::weapon, "a weapon shows its attack"},
		{3025, 1, "QIANGHUA_GAS", std::to_string(mirror.hp), std::to_string(mirror.hp + mirror.hp_add), &UpEquip::adder,
			"a talisman shows its health under the spirit caption"},
	};
	uint32_t uid = 30;
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// The uid is raised first, so the two pieces are 31 and 32 and the second round cannot
		// pick up the first round's piece.
		HoldPiece(++uid, c.id, c.level);
		StrengthLayer *panel = open(uid);
		ASSERT_TRUE(panel);
		eng::Widget *info = Info(panel);
		ASSERT_TRUE(Shown(info));
		const GoodsItems row = GoodsItemsConfig::GetInstance()->FindGoods(c.id);
		EXPECT_EQ(TextIn(info, "label_name_top"), row.name);
		EXPECT_EQ(TextIn(info, "label_at_name"), row.name);
		EXPECT_EQ(TextIn(info, "label_text"), lang(c.caption));
		EXPECT_EQ(TextIn(info, "label_def"), c.value);
		EXPECT_EQ(TextIn(info, "label_def_next"), c.next);
		EXPECT_EQ(TextIn(info, "label_strong"), std::to_string(c.level));
		EXPECT_EQ(TextIn(info, "label_strong_next"), std::to_string(c.level + 1));
		// The price sits in the row of the level being reached: a level 4 sword reads row 5.
		EXPECT_EQ(TextIn(panel->GetRootWidget(), "label_use"),
			std::to_string(UpEquipConfig::GetInstance()->FindItem(c.level + 1).*c.cost));
		EXPECT_EQ(ImageIn(info, "pic_icon"), "ui/common/pic_cardbox_gray.png");
		EXPECT_EQ(TextIn(panel->GetRootWidget(), "label_copper_num"), "20000");
		panel->OnClose(nullptr);
	}
}

TEST_F(StrengthLayerTest, RowsStandOneAboveTheOtherAndTheChosenOneIsInView)
{
	for(uint32_t uid = 1; uid <= 5; ++uid)
		HoldPiece(uid, 3001);
	StrengthLayer *panel = open(3);
	ASSERT_TRUE(panel);
	eng::ScrollView *list = panel->GetScrollViewByPageIndex(1);
	ASSERT_TRUE(Shown(list));
	// Rows are 130 apart and the top one starts at 840, so it ends exactly at the content height
	// of 970. Five rows take 650, which leaves the last at 320.
	EXPECT_EQ(list->getInnerContainerSize(), eng::Size(400, 970));
	const float heights[] = {840, 710, 580, 450, 320};
	for(uint32_t uid = 1; uid <= 5; ++uid)
	{
		eng::Widget *row = In<eng::Widget>(list, "weapon_" + std::to_string(uid));
		ASSERT_TRUE(row) << uid;
		EXPECT_EQ(row->getPosition().y, heights[uid - 1]);
	}
	EXPECT_EQ(BagLogic::GetInstance()->firstWeaponUid, 1u);
	// The chosen row lies inside the list's window.
	const float y = list->getInnerContainerPosition().y + 580;
	EXPECT_GE(y, 0);
	EXPECT_LE(y + StrengthLayer::RowStep, list->getContentSize().height);
	EXPECT_EQ(Framed(panel, 1), "weapon_3");
	EXPECT_EQ(BagLogic::GetInstance()->strengthenUid, 3u);
	EXPECT_EQ(ImageIn(panel->GetRootWidget(), "btn_group/tab_selected"), "ui/bag/strengthen/btn_strength_wuqi_selected.png");
}

TEST_F(StrengthLayerTest, TheFrameAndTheInformationAlwaysShowOnePiece)
{
	HoldPiece(1, 3001);
	HoldPiece(2, 3002);
	HoldPiece(5, 3013);
	// This piece is worn by card 2002 at index 12, which is why its row carries a card name, while
	// piece 5 has no card and hides its mark.
	HoldPiece(6, 3014, 1, 12, 2002);
	StrengthLayer *panel = open(2);
	ASSERT_TRUE(panel);
	EXPECT_EQ(Framed(panel, 1), "weapon_2");

	// A tab shows and frames its first piece.
	tap("btn_streng_hujia");
	EXPECT_EQ(BagLogic::GetInstance()->strengthenUid, 5u);
	EXPECT_EQ(Framed(panel, 2), "armor_5");
	EXPECT_FALSE(In<eng::Widget>(panel->GetScrollViewByPageIndex(2), "armor_5/pic_z")->isVisible());
	EXPECT_EQ(TextIn(panel->GetScrollViewByPageIndex(2), "armor_6/label_card_name"), "战狂");

	// A row shows and frames its piece; going back, the first again.
	tap("armor_6");
	EXPECT_EQ(BagLogic::GetInstance()->strengthenUid, 6u);
	EXPECT_EQ(Framed(panel, 2), "armor_6");
	tap("btn_streng_wuqi");
	EXPECT_EQ(BagLogic::GetInstance()->strengthenUid, 1u);
	EXPECT_EQ(Framed(panel, 1), "weapon_1");
	EXPECT_EQ(TextIn(Info(panel), "label_name_top"), GoodsItemsConfig::GetInstance()->FindGoods(3001).name);

	// The shown tab changes nothing.
	tap("weapon_2");
	// Had the shown tab been handled like a change of tab, the selection would have jumped back to
	// the first weapon, uid 1.
	tap("btn_streng_wuqi");
	EXPECT_EQ(BagLogic::GetInstance()->strengthenUid, 2u);
}

TEST_F(StrengthLayerTest, AnEmptyPageHidesTheInformationAndAsksForNothing)
{
	HoldPiece(1, 3001);
	StrengthLayer *panel = open(1);
	ASSERT_TRUE(panel);
	tap("btn_streng_fabao");
	EXPECT_FALSE(Shown(Info(panel)));
	// Zero stands for no selection, and the strengthen button then sends nothing.
	EXPECT_EQ(BagLogic::GetInstance()->strengthenUid, 0u);
	EXPECT_TRUE(panel->GetScrollViewByPageIndex(3)->getInnerContainer()->getWidgetChildren().empty());
	tap("btn_qh");
	EXPECT_TRUE(exchange().empty());
}

TEST_F(StrengthLayerTest, ASuccessRedrawsThePieceAndFlashes)
{
	HoldPiece(1, 3001, 1, 12, 2002);
	StrengthLayer *panel = open(1);
	ASSERT_TRUE(panel);
	const UpEquip cost = UpEquipConfig::GetInstance()->FindItem(2);
	Common::MsgUpEquipRsp reply;
	reply.set_res(0);
	Common::StEquipInfo *piece = reply.mutable_equip();
	piece->set_uid(1);
	piece->set_id(3001);
	piece->set_place(1);
	piece->set_level(2);
	piece->set_atk(22);
	piece->set_cardidx(12);
	piece->set_cardid(2002);
	// The reply carries the purse after payment, not the price: 20000 less the weapon cost of row
	// 2.
	reply.set_glod(20000 - static_cast<uint32_t>(cost.weapon));
	answer(Common::MSG_UPEQUIP_REQ, Common::MSG_UPEQUIP_RSP, reply);
	tap("btn_qh");
	exchange();

	const auto request = lastSent<Common::MsgUpEquipReq>(Common::MSG_UPEQUIP_REQ);
	ASSERT_TRUE(request);
	EXPECT_EQ(request->pos(), 1u);
	// The request's cardid field takes the card's index, 12, and not its table id, 2002.
	EXPECT_EQ(request->cardid(), 12u);
	eng::Widget *row = In<eng::Widget>(panel->GetScrollViewByPageIndex(1), "weapon_1");
	EXPECT_EQ(TextIn(row, "label_level"), "2");
	EXPECT_EQ(TextIn(row, "label_value"), "22");
	EXPECT_EQ(TextIn(Info(panel), "label_strong"), "2");
	EXPECT_EQ(TextIn(panel->GetRootWidget(), "label_copper_num"), std::to_string(20000 - cost.weapon));
	EXPECT_EQ(hub->refreshes, 1);

	// The mark fades out over a second on the game's clock, from full
	// opacity again at each success.
	eng::Widget *mark = In<eng::Widget>(Info(panel), "img_success");
	ASSERT_TRUE(Shown(mark));
	stepSeconds(0.5);
	// Called halfway through the fade to prove that it restarts. Without the restart the mark
	// would be gone after the next half second; with it, it is half faded then and gone only after
	// 1.1 seconds.
	panel->ShowSuccessAnim();
	EXPECT_EQ(mark->getOpacity(), 255);
	stepSeconds(0.5);
	EXPECT_GT(mark->getOpacity(), 0);
	EXPECT_LT(mark->getOpacity(), 255);
	stepSeconds(0.6);
	EXPECT_EQ(mark->getOpacity(), 0);
}

TEST_F(StrengthLayerTest, ARefusalLeavesThePanelAsItWas)
{
	HoldPiece(1, 3001);
	StrengthLayer *panel = open(1);
	ASSERT_TRUE(panel);
	Common::MsgUpEquipRsp reply;
	reply.set_res(1);
	answer(Common::MSG_UPEQUIP_REQ, Common::MSG_UPEQUIP_RSP, reply);
	tap("btn_qh");
	exchange();
	EXPECT_EQ(notice(), lang("MONGEY_LESS"));
	EXPECT_EQ(TextIn(Info(panel), "label_strong"), "1");
	EXPECT_FALSE(Shown(In<eng::Widget>(Info(panel), "img_success")));
	// The purse is compared with its starting 20000, so a refusal must not charge anything.
	EXPECT_EQ(PlayerCard::GetAttribute()->gold, 20000u);
}

TEST_F(StrengthLayerTest, ClosingShowsTheHubNotTheInventory)
{
	HoldPiece(1, 3001);
	// The layer is hidden beforehand, so that finding it visible at the end proves that closing
	// brought it back.
	hub->GetUILayer()->setVisible(false);
	ASSERT_TRUE(open(1));
	tap("btn_close_in");
	EXPECT_FALSE(Registered<StrengthLayer>(LAYER_STRENGTH));
	EXPECT_FALSE(LayerManager::GetInstance()->GetLayerByTag(LAYER_BAG));
	EXPECT_TRUE(hub->GetUILayer()->isVisible());
}
