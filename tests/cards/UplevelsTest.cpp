/*
 * Tests the popup that compares a card before and after an advancement, and the small figure rules
 * behind it. The main path stores a card, scripts the server's reply, asks for the advancement and
 * lets the exchange open the popup over the collection. One test leaves out the before and after
 * cards to see the popup fall back on the stored card; the last checks the rules alone, without
 * any screen.
 */
#include "Classes/cards/Uplevels.h"

#include "Classes/cards/CardFigures.h"
#include "engine/ui/Layout.h"
#include "tests/cards/CollectionWorld.h"

namespace {

class UplevelsTest : public CollectionWorld
{
protected:
	// The popup of an advancement of card 7 that raised its attack from 120
	// to 150 and its defence from 100 to 90, over the open collection.
	Uplevels *advance()
	{
		Cards card = HoldCard(7, 1004, 0, 4, 9, 2);
		card.atk = 120;
		// The changed attack has to be written back, since `card` is a local copy of the stored
		// card.
		player().updateCardInfo(card);
		EXPECT_NE(openCollection(), nullptr);
		Common::MsgUpStageCardRsp done;
		done.set_res(0);
		Common::StCardInfo *after = done.mutable_cardinfo();
		*after = Record(7, 1004, 9);
		// The record is assigned first and replaces every field, so the values that matter are set
		// after it.
		after->set_stage(3);
		after->set_atk(150);
		after->set_def(90);
		after->set_hp(1000);
		after->set_gas(95);
		answer(Common::MSG_UPSTAGE_CARD_REQ, Common::MSG_UPSTAGE_CARD_RSP, done);
		logic().requetJinjie(7);
		// Delivers the reply, which is what opens the popup; the request alone shows nothing.
		exchange();
		return FindPanel<Uplevels>(LAYER_UPLEVELS);
	}
};

} // namespace

TEST_F(UplevelsTest, ShowsTheCardBeforeAndAfterWithEachGain)
{
	Uplevels *popup = advance();
	ASSERT_NE(popup, nullptr);
	eng::Widget *root = popup->getRoot();
	struct Row
	{
		const char *before, *after, *gain;
		const char *was, *is, *gained;
	};
	// The gain is after minus before, with a plus sign always put in front: 90 - 100 = -10 reads
	// "+-10", and no change reads "+0".
	const Row rows[] = {
		{"label_atk", "label_after_atk", "label_add_atk", "120", "150", "+30"},
		{"label_def", "label_after_def", "label_add_def", "100", "90", "+-10"},
		{"label_hp", "label_after_hp", "label_add_hp", "1000", "1000", "+0"},
		{"label_gas", "label_after_gas", "label_add_gas", "80", "95", "+15"},
	};
	for(const Row &row : rows)
	{
		SCOPED_TRACE(row.before);
		EXPECT_EQ(TextOf(root, row.before), row.was);
		EXPECT_EQ(TextOf(root, row.after), row.is);
		EXPECT_EQ(TextOf(root, row.gain), row.gained);
	}
	EXPECT_EQ(TextOf(root, "number"), "9");
	EXPECT_EQ(TextOf(root, "label_after_lv"), "9");
	// The header is the card as stored after the reply.
	EXPECT_EQ(TextOf(root, "label_name"), "铁臂金刚");
	EXPECT_EQ(ImageOf(root, "icon_hero"), "ui/cardbigHead/card1004.png");
	EXPECT_EQ(ImageOf(root, "pic_"), "ui/common/pic_card_purple.png");
	EXPECT_EQ(ImageOf(root, "img_pro"), "ui/common/pic_zhan.png");
	EXPECT_GT(root->findByName("pic_rotate")->getNumberOfRunningActions(), 0u);
}

TEST_F(UplevelsTest, AnyTouchAnywhereClosesIt)
{
	Uplevels *popup = advance();
	ASSERT_NE(popup, nullptr);
	// Below the popup's widgets, and outside its layout's picture.
	eng::UiDriver::touchDown(eng::Vec2(2, 2));
	EXPECT_NE(FindPanel<Uplevels>(LAYER_UPLEVELS), nullptr) << "only the end of the touch closes it";
	eng::UiDriver::touchUp(eng::Vec2(2, 2));
	EXPECT_EQ(FindPanel<Uplevels>(LAYER_UPLEVELS), nullptr);
	EXPECT_NE(FindPanel<PartnerPanel>(LAYER_PARTNER), nullptr) << "the collection stays";
}

TEST_F(UplevelsTest, WithoutItsBeforeAndAfterItShowsTheStoredCardUnchanged)
{
	HoldCard(7, 1004, 0, 4, 9, 2);
	ASSERT_NE(openCollection(), nullptr);
	logic().advanceIdx = 7;
	// With both lists empty, the card named by advanceIdx stands in for both sides, so its attack
	// of 200 gains nothing.
	logic().beforeCards.clear();
	logic().afterCards.clear();
	logic().ShowUP();
	Uplevels *popup = FindPanel<Uplevels>(LAYER_UPLEVELS);
	ASSERT_NE(popup, nullptr);
	EXPECT_EQ(TextOf(popup->getRoot(), "label_add_atk"), "+0");
	EXPECT_EQ(TextOf(popup->getRoot(), "label_after_atk"), "200");
}

TEST(CardFigures, ACardAdvancesFromLevelSixUpToTheTopStage)
{
	struct Case
	{
		uint32_t level, stage;
		CardFigures::Advance state;
	};
	// Level is judged before stage: at level 5 even stage 20 is too low, not full. Stages beyond
	// 20 still count as full.
	const Case cases[] = {
		{5, 0, CardFigures::Advance::TooLow},
		{5, 20, CardFigures::Advance::TooLow},
		{6, 0, CardFigures::Advance::Open},
		{6, 19, CardFigures::Advance::Open},
		{6, 20, CardFigures::Advance::Full},
		{60, 25, CardFigures::Advance::Full},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.level * 100 + c.stage);
		Cards card;
		card.level = c.level;
		card.stage = c.stage;
		EXPECT_EQ(CardFigures::AdvanceOf(card), c.state);
	}
	// First minus second. In unsigned 32-bit arithmetic this would wrap round to 1.
	EXPECT_EQ(CardFigures::Difference(0, UINT32_MAX), -int64_t{UINT32_MAX}) << "in 64 bits";
	// Pages count from 0, so page 7 of two pages becomes page 1, the last.
	EXPECT_EQ(CardFigures::ClampPage(7, 2), 1u);
	EXPECT_EQ(CardFigures::ClampPage(0, 1), 0u);
}
