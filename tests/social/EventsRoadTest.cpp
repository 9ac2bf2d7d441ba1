/*
 * Plays events and rewards through the whole client, from sign-in to the labels on the real hub,
 * with a fake server answering. Each step queues a reply, taps a widget by name and exchanges
 * messages, and the totals carry over from one step to the next. The checks look at the hub's
 * widgets as well as the player's data, so they also cover the refresh between the two.
 */
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/login/MainScene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/PlayerBuilder.h"
#include "tests/support/RoadSteps.h"

#include "Cmd.CS.pb.h"

namespace {

// The events and the daily reward played as a player plays them: the whole
// client from its launch, signed in into the real hub, against the fake
// server.
class EventsRoadTest : public ClientFixture
{
protected:
	static std::string HubText(MainScene *hub, const char *name)
	{
		auto *label = eng::findWidget<eng::Text>(hub->getMainLayout(), name);
		return label ? label->getText() : "<none>";
	}
};

} // namespace

TEST_F(EventsRoadTest, FromTheHubAPlayerClaimsAnEventAndUsesUpTheDailyReward)
{
	auto *hub = dynamic_cast<MainScene *>(RoadSteps::SignInAs(*this,
		PlayerBuilder().Level(25).Gold(1000).Money(50).DailyReward(true).ClaimedEvent(11).ClaimedEvent(19)));
	ASSERT_TRUE(hub);
	ASSERT_TRUE(hub->getRewardIcon()) << "the daily reward is offered";
	eng::Widget *recharge = eng::findWidget<eng::Widget>(hub->getMainLayout(), "btn_recharge_gift");
	ASSERT_TRUE(recharge);
	EXPECT_FALSE(recharge->isVisible()) << "the first-recharge gift is claimed";

	// An event from the hub's button.
	Tap("btn_colorful_gift");
	ASSERT_TRUE(LayerManager::GetInstance()->GetLayerByTag(LAYER_COLOR_GIFT));
	Common::MsgGetHuodongRsp granted;
	granted.set_res(0);
	granted.set_gold(10000);
	Answer(Common::MSG_GETHUODONG_REQ, Common::MSG_GETHUODONG_RSP, granted);
	Tap("gift_12/btn_get_gift");
	Exchange();
	// Events 11 and 19 were claimed before sign-in; the new claim is added behind them.
	EXPECT_EQ(PlayerCard::GetAttribute()->huodongs, (std::vector<uint32_t>{11, 19, 12}));
	EXPECT_EQ(HubText(hub, "label_copper"), "11000");
	// The message box takes the touches while it shows, so the close button could not be tapped
	// before it has gone.
	WaitOutNotice();
	Tap("btn_colorful_close");
	EXPECT_FALSE(LayerManager::GetInstance()->GetLayerByTag(LAYER_COLOR_GIFT));

	// The daily reward from its icon: one draw and the coins.
	Common::MsgViewLoginRewardRsp view;
	view.mutable_everyinfo()->set_loginday(2);
	view.mutable_everyinfo()->set_tollnum(1);
	view.mutable_everyinfo()->set_getbrand(1);
	Answer(Common::MSG_VIEW_LOGINREWARD_REQ, Common::MSG_VIEW_LOGINREWARD_RSP, view);
	eng::UiDriver::tapAt(hub->getRewardIcon()->getWorldCenter());
	Exchange();
	Common::MsgGetRewardPackRsp list;
	list.set_res(0);
	// Each prize is premium currency worth its position plus one. With a single draw left the
	// entry used is entry 0, so the hub's 50 becomes 51.
	for(uint32_t n = 1; n <= 9; ++n)
	{
		Common::StRewardPack *prize = list.add_packlist();
		prize->set_type(1);
		prize->set_number(n);
	}
	Answer(Common::MSG_GET_REWARDPACK_REQ, Common::MSG_GET_REWARDPACK_RSP, list);
	Tap("pack2");
	Exchange();
	// This lets the flip and the reveal of the other boxes finish before the coins are collected.
	Advance(1.1);
	EXPECT_EQ(HubText(hub, "label_gold"), "51") << "the first entry, one premium";
	Common::MsgGetRewardGlodRsp coins;
	coins.set_res(0);
	coins.set_glod(35000);
	Answer(Common::MSG_GETREWARDGLOD_REQ, Common::MSG_GETREWARDGLOD_RSP, coins);
	Tap("button_get");
	Exchange();

	// The last draw and the coins are both taken now, which is the condition for closing the panel
	// and removing the icon with its flash.
	EXPECT_EQ(hub->getRewardIcon(), nullptr) << "used up: the icon goes";
	EXPECT_EQ(hub->getRewardFlash(), nullptr);
	EXPECT_EQ(PlayerCard::GetAttribute()->showreward, 0u);
	// The event left 11000, and the 35000 collected here bring it to 46000.
	EXPECT_EQ(HubText(hub, "label_copper"), "46000");
	EXPECT_FALSE(eng::UiDriver::findVisible("button_get")) << "the panel closed";
}

TEST_F(EventsRoadTest, TheHubsFirstRechargeButtonOpensTheGiftWhoseClaimTakesTheButtonAway)
{
	auto *hub = dynamic_cast<MainScene *>(RoadSteps::SignInAs(*this, PlayerBuilder().Level(25).Gold(1000).Recharged(1)));
	ASSERT_TRUE(hub);
	ASSERT_TRUE(eng::findWidget<eng::Widget>(hub->getMainLayout(), "btn_recharge_gift"));
	Tap("btn_recharge_gift");
	ASSERT_TRUE(LayerManager::GetInstance()->GetLayerByTag(LAYER_RECHARGE_GIFT));
	Common::MsgGetHuodongRsp granted;
	granted.set_res(0);
	granted.set_gold(20000);
	Answer(Common::MSG_GETHUODONG_REQ, Common::MSG_GETHUODONG_RSP, granted);
	Tap("btn_recharge");
	Exchange();
	EXPECT_FALSE(LayerManager::GetInstance()->GetLayerByTag(LAYER_RECHARGE_GIFT));
	// Here the button is removed from the layout during play, whereas a player who signs in with
	// the gift claimed has a button that exists but is hidden.
	EXPECT_FALSE(eng::findWidget<eng::Widget>(hub->getMainLayout(), "btn_recharge_gift")) << "taken away";
	EXPECT_EQ(HubText(hub, "label_copper"), "21000");
	EXPECT_EQ(PlayerCard::GetAttribute()->isrecharge, 0u);
}
