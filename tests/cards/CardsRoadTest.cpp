/*
 * Plays two card screens through the whole client, from signing in to closing the panel, by
 * tapping named widgets and reading back what is shown. A test registers the server's reply before
 * the tap that asks for it, then runs the exchange, so the reply is waiting when the request goes
 * out. The checks afterwards compare the visible widgets with the player's card map, since a move
 * or a draw has to reach both.
 */
#include "Classes/cards/BuZhenPanel.h"
#include "Classes/cards/PubPanel.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/PlayerCard.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/WidgetLayer.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/PlayerBuilder.h"
#include "tests/support/RoadSteps.h"

#include "Cmd.CS.pb.h"

namespace {

// The formation and recruiting as a player reaches them: the whole client
// from its launch, signed in, tapping the hub's buttons, against the fake
// server.
class CardsRoadTest : public ClientFixture
{
protected:
	// A level-3 player with one card in the formation and one in reserve.
	static PlayerBuilder Player()
	{
		return PlayerBuilder().Level(3).Money(20).Fighting(900).Card(11, 2001, 1).Card(12, 1003, 0);
	}

	static std::string Text(const char *name)
	{
		auto *label = eng::UiDriver::findVisible<eng::Text>(name);
		return label ? label->getText() : "<none>";
	}
};

} // namespace

TEST_F(CardsRoadTest, TheFormationOpensFromTheHubAndTakesAReserveCard)
{
	Hub *hub = RoadSteps::SignInAs(*this, Player());
	ASSERT_TRUE(hub);
	Tap("btn_resentments");
	Advance(0.1);
	auto *panel = dynamic_cast<BuZhenPanel *>(LayerManager::GetInstance()->GetLayerByTag(LAYER_BUZHEN));
	ASSERT_TRUE(panel);
	EXPECT_FALSE(hub->GetUILayer()->isVisible()) << "the formation covers the hub";
	EXPECT_EQ(Text("label_fight"), "900");

	Common::MsgReplaceCardRsp moved;
	moved.set_rcode(0);
	moved.set_fighting(950);
	Answer(Common::MSG_REPLACE_CARD_REQ, Common::MSG_REPLACE_CARD_RSP, moved);
	// The formation slot is tapped first, then the reserve card. The two cards trade places: 12
	// goes from place 0 to 1, and 11 from 1 to 0.
	Tap("cards_1");
	Tap("bag_cards/item_12");
	Exchange();
	EXPECT_EQ(PlayerCard::GetAttribute()->cardMap.at(12).place, 1u);
	EXPECT_EQ(PlayerCard::GetAttribute()->cardMap.at(11).place, 0u);
	EXPECT_EQ(Text("label_fight"), "950");
	EXPECT_TRUE(eng::UiDriver::findVisible("cards_panel/item_12"));
	EXPECT_FALSE(eng::UiDriver::findVisible("cards_panel/item_11"));

	WaitOutNotice();
	Tap("btn_close");
	EXPECT_TRUE(hub->GetUILayer()->isVisible());
	EXPECT_EQ(LayerManager::GetInstance()->GetLayerByTag(LAYER_BUZHEN), nullptr);
}

TEST_F(CardsRoadTest, RecruitingOpensOnTheCountdownsAndRevealsTheDraw)
{
	Hub *hub = RoadSteps::SignInAs(*this, Player());
	ASSERT_TRUE(hub);
	Common::MsgViewRecruitRsp countdowns;
	countdowns.set_cdtime1(0);
	countdowns.set_cdtime2(3600);
	countdowns.set_cdtime3(7200);
	Answer(Common::MSG_VIEW_RECRUIT_REQ, Common::MSG_VIEW_RECRUIT_RSP, countdowns);
	Tap("btn_pub");
	Exchange();
	ASSERT_TRUE(PubPanel::FindOn(hub));
	// This label follows the second countdown: 3600 seconds read as one hour.
	EXPECT_EQ(Text("lb_qiantime"), "01:00:00");

	Common::MsgGetRecruitRsp drawn;
	drawn.set_res(0);
	Common::StCardInfo *card = drawn.mutable_cardinfo();
	card->set_idx(13);
	card->set_cardid(1004);
	card->set_level(1);
	card->set_quality(4);
	drawn.set_cdtime1(600);
	drawn.set_cdtime2(3599);
	drawn.set_cdtime3(7199);
	drawn.set_money(20);
	Answer(Common::MSG_GET_RECRUIT_REQ, Common::MSG_GET_RECRUIT_RSP, drawn);
	Tap("btn_zhaomu");
	Exchange();
	EXPECT_EQ(Text("Label_bianfu"), "铁臂金刚");
	// Index 13 is new beside the player's cards 11 and 12, so its presence comes from the draw.
	EXPECT_EQ(PlayerCard::GetAttribute()->cardMap.count(13), 1u);
	Tap("btn_lingqu1");
	EXPECT_FALSE(eng::UiDriver::findVisible("btn_lingqu1"));

	Tap("btn_close");
	EXPECT_FALSE(PubPanel::FindOn(hub));
	EXPECT_EQ(hub->getChildByTag(PubPanel::LayerTag), nullptr) << "its layer went with it";
}
