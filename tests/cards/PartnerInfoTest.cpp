/*
 * Checks the card details screen: what it shows for a held card, its experience bar, its equipment
 * slots and the question asked before a card is resolved. A test stores the card in the player's
 * map first, because the collection lists held cards and the details open from a card's picture
 * there. Changes made while the screen is open are stored in the map and then handed to the view
 * to be redrawn.
 */
#include "Classes/cards/PartnerInfo.h"

#include "Classes/cards/CardFigures.h"
#include "Classes/core/CardLooks.h"
#include "Classes/core/HubLinks.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "tests/cards/CollectionWorld.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

class PartnerInfoTest : public CollectionWorld
{
protected:
	// The details of one card, opened from the collection.
	PartnerInfo *open(const Cards &card)
	{
		// The collection has to open first, since openDetails taps a picture on its page. EXPECT
		// is used because the ASSERT macros cannot return from a method that returns a value.
		EXPECT_NE(openCollection(), nullptr);
		PartnerInfo *details = openDetails(card.idx);
		// Discards the commands sent while opening, so a test's next newCommands call returns just
		// what its own taps sent.
		newCommands();
		return details;
	}

	// A piece of kind `id` worn in `place`.
	static std::shared_ptr<Goods> Piece(uint32_t id, uint32_t place)
	{
		auto piece = std::make_shared<Goods>();
		// The offset keeps the pieces of one card apart: place 1 gives uid 51 and place 3 gives
		// 53.
		piece->uid = 50 + place;
		piece->id = id;
		piece->place = place;
		return piece;
	}

	// Looks at direct children alone; a piece's icon and frame are told apart by their tags.
	static size_t ChildrenTagged(eng::Widget *image, int tag)
	{
		size_t count = 0;
		for(eng::Node *child : image->getChildren())
			count += child->getTag() == tag ? 1 : 0;
		return count;
	}
};

} // namespace

TEST_F(PartnerInfoTest, ShowsTheHeldCardWithItsExperienceSkillAndFormationMark)
{
	Cards card = HoldCard(8, 1003, 0, 3, 5);
	card.exp = 50;
	card.critpro = 0.1f;
	card.parrypro = 0.25f;
	card.des = "a card";
	// HoldCard returned a copy, so the fields changed since then need this second store to reach
	// the player.
	player().updateCardInfo(card);
	const uint32_t needed = CardFigures::ExpNeeded(5);
	// The percentage below divides by this value, so a zero has to stop the test here.
	ASSERT_GT(needed, 0u);

	PartnerInfo *details = open(card);
	ASSERT_NE(details, nullptr);
	eng::Widget *root = details->getRoot();
	EXPECT_EQ(TextOf(root, "lb_name"), "碧水仙子");
	EXPECT_EQ(root->findByName("lb_name")->getColor(), CardLooks::Unpack(CardLooks::GetColorByQuality(3)));
	EXPECT_EQ(TextOf(root, "lb_lv"), "5");
	// HoldCard sets the power to 500 plus the index, hence 508 for card 8.
	EXPECT_EQ(TextOf(root, "lb_infofight"), "508");
	EXPECT_EQ(TextOf(root, "lb_baoji"), "0.1");
	EXPECT_EQ(TextOf(root, "lb_gedang"), "0.25");
	EXPECT_EQ(TextOf(root, "TextArea_des"), "a card");
	EXPECT_EQ(ImageOf(root, "icon_hero_0"), "ui/bigHead/card1003.png");
	EXPECT_FALSE(root->findByName("pic_isfight")->isVisible()) << "a reserve card";
	EXPECT_EQ(TextOf(root, "curr_exp"), "50/" + std::to_string(needed));
	EXPECT_FALSE(root->findByName("need_exp")->isVisible());
	auto *bar = root->findByName<eng::LoadingBar>("pic_exp_bar_0");
	ASSERT_NE(bar, nullptr);
	// The division is on integers and drops the fraction: if 120 were needed, 50 * 100 / 120 would
	// give 41.
	EXPECT_EQ(bar->getPercent(), static_cast<float>(50 * 100 / needed));
	EXPECT_EQ(TextOf(root, "label_gold_0"), "100");
	EXPECT_EQ(root->findByName("btn_fenjie")->getTag(), 8);

	// The card's own skill, whose name is black at quality 1.
	const Skills skill = SkillConfig::GetInstance()->FindItem(card.giftsskill);
	EXPECT_EQ(TextOf(root, "lb_skill_name"), skill.skill_name);
	EXPECT_EQ(ImageOf(root, "skill_icon"), "icon/skillIcon/" + skill.icon + ".png");
	details->showCardSkill(1001);
	// Confirms that the table still has this skill at quality 1; otherwise the colour check below
	// would test another case.
	ASSERT_EQ(SkillConfig::GetInstance()->FindItem(1001).quality, 1);
	EXPECT_EQ(root->findByName("lb_skill_name")->getColor(), eng::Color3B(0, 0, 0));
}

TEST_F(PartnerInfoTest, ExperienceBarsStayWithinTheBarWhateverTheCurve)
{
	struct Case
	{
		uint32_t exp;
		uint32_t needed;
		int percent;
	};
	// The rows with UINT32_MAX guard against overflow. Multiplied by 100 in 32 bits, UINT32_MAX
	// wraps to 4294967196, and dividing that by UINT32_MAX gives 0 instead of 100. The row that
	// needs 3 checks the cap at 100.
	const Case cases[] = {
		{50, 200, 25}, {0, 200, 0}, {200, 200, 100}, {UINT32_MAX, 3, 100}, {UINT32_MAX, UINT32_MAX, 100},
		{7, 0, 100},  // the end of the curve
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.exp);
		EXPECT_EQ(CardFigures::ExpPercent(c.exp, c.needed), c.percent);
	}
	EXPECT_EQ(CardFigures::ExpNeeded(100000), 0u) << "a level the curve lacks";

	// A card past the curve shows a full bar and what it has.
	Cards card = HoldCard(8, 1003, 0, 3, 100000);
	card.exp = 12;
	player().updateCardInfo(card);
	PartnerInfo *details = open(card);
	ASSERT_NE(details, nullptr);
	EXPECT_EQ(TextOf(details->getRoot(), "curr_exp"), "12/0");
	EXPECT_EQ(details->getRoot()->findByName<eng::LoadingBar>("pic_exp_bar_0")->getPercent(), 100.0f);
}

TEST_F(PartnerInfoTest, EmptySlotsOpenTheInventoryAndWornPiecesDrawOnce)
{
	const Cards card = HoldCard(8, 1003, 1, 3, 5);
	std::vector<std::pair<uint32_t, int>> opened;
	PartnerInfo *details = open(card);
	ASSERT_NE(details, nullptr);
	EXPECT_TRUE(details->getRoot()->findByName("pic_isfight")->isVisible()) << "a formation card";

	// No inventory yet: a tap does nothing.
	tap("btn_weapon");
	// The handler keeps a reference to the list, which therefore has to outlive the taps. It
	// receives the card's index and a kind from 1 to 3, one for each slot.
	HubLinks::GetInstance().SetEquipBag([&opened](uint32_t idx, int kind) { opened.emplace_back(idx, kind); });
	for(const char *slot : {"btn_weapon", "bnt_close", "btn_fabao"})
		tap(slot);
	EXPECT_EQ(opened, (std::vector<std::pair<uint32_t, int>>{{8, 1}, {8, 2}, {8, 3}}));

	// The inventory's equip reply hands the card back and has the slots redrawn.
	const uint32_t weaponId = GoodsItemsConfig::GetInstance()->GetItems().begin()->first;
	Cards worn = player().FindCard(8);
	worn.weapon = Piece(weaponId, 1);
	worn.adder = Piece(999999, 3);
	worn.atk = 321;
	player().updateCardInfo(worn);
	CardDetailsView *view = FindPanel<CardDetailsView>(LAYER_PARTNER_INFO);
	ASSERT_NE(view, nullptr);
	// Two redraws are the least that can show stacking: an icon added without removing the old one
	// would be counted twice below.
	for(int redraw = 0; redraw < 2; ++redraw)
	{
		view->SetCardInfo(worn);
		view->showEquipUI(1);
	}
	eng::Widget *root = details->getRoot();
	eng::Widget *weapon = root->findByName("pic_weapon");
	EXPECT_EQ(ChildrenTagged(weapon, PartnerInfo::PieceTag), 1u) << "a redraw stacks no second icon";
	EXPECT_EQ(ChildrenTagged(weapon, PartnerInfo::FrameTag), 1u);
	// A drawn piece hides its slot's button, while a slot with nothing drawn keeps it so that it
	// can still be tapped.
	EXPECT_FALSE(root->findByName("btn_weapon")->isVisible());
	EXPECT_TRUE(root->findByName("bnt_close")->isVisible());
	// A piece the equipment table lacks is not drawn.
	EXPECT_EQ(ChildrenTagged(root->findByName("pic_fabao"), PartnerInfo::PieceTag), 0u);
	EXPECT_TRUE(root->findByName("btn_fabao")->isVisible());
	EXPECT_EQ(TextOf(root, "lb_atk"), "321");
}

TEST_F(PartnerInfoTest, TheResolveConfirmationSendsOnlyOnYes)
{
	const Cards card = HoldCard(8, 1003, 0, 3, 5);
	PartnerInfo *details = open(card);
	ASSERT_NE(details, nullptr);
	tap("btn_fenjie");
	ASSERT_NE(details->getRoot()->findByName(PartnerInfo::ConfirmName), nullptr);
	tap("btn_no");
	EXPECT_EQ(details->getRoot()->findByName(PartnerInfo::ConfirmName), nullptr);
	EXPECT_TRUE(newCommands().empty());

	// Refused: the card and the details stay.
	Common::MsgFenjieRsp refused;
	refused.set_ret(2);
	answer(Common::MSG_FENJIECARDREQ, Common::MSG_FENJIECARDRSP, refused);
	tap("btn_fenjie");
	tap("btn_yes");
	// newCommands also runs the exchange, so the refusal is handled inside this call and the
	// checks below depend on it.
	EXPECT_EQ(newCommands(), std::vector<int>{Common::MSG_FENJIECARDREQ});
	EXPECT_EQ(lastSent<Common::MsgFenjieReq>(Common::MSG_FENJIECARDREQ)->cardidx(), 8u);
	EXPECT_EQ(details->getRoot()->findByName(PartnerInfo::ConfirmName), nullptr);
	// Card 8 wears nothing here, so the text comes from the reply's code 2 and not from a check in
	// the client.
	EXPECT_EQ(notice(), lang("CARD_HAS_EQUIP"));
	EXPECT_EQ(player().cardMap.count(8), 1u);
	EXPECT_EQ(FindPanel<PartnerInfo>(LAYER_PARTNER_INFO), details);
}
