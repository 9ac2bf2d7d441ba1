/*
 * Routes event and daily-reward replies to their handlers and offers the related panels to the
 * hub. A claim reply goes to the GiftLogic instance, whether or not a panel is open, while the
 * daily-reward replies need a DailyReward that exists when they arrive. Signing in and Reset both
 * drop that panel, and Reset discards the claim logic as well.
 */
#include "Classes/social/EventLinks.h"

#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PanelOf.h"
#include "Classes/social/ColorGiftLayer.h"
#include "Classes/social/DailyReward.h"
#include "Classes/social/GiftLogic.h"
#include "Classes/social/RechargeGift.h"
#include "engine/base/Log.h"

#include "Cmd.CS.pb.h"

namespace {

// A daily-reward reply reaches the panel that exists: one that comes when
// none does builds nothing and sends nothing.
template <class Msg>
void ToDailyReward(NetManager &net, int cmd, void (DailyReward::*handler)(const Msg &))
{
	// Both captures are copies, because the handler runs after this function has returned.
	net.On<Msg>(cmd, [cmd, handler](const Msg &msg) {
		if(DailyReward *panel = DailyReward::Existing())
			(panel->*handler)(msg);
		else
			eng::log("DailyReward: reply %d with no daily-reward panel; nothing changes", cmd);
	});
}

} // namespace

namespace EventLinks {

void AddReplyRows(NetManager &net)
{
	net.On<Common::MsgGetHuodongRsp>(Common::MSG_GETHUODONG_RSP,
		[](const Common::MsgGetHuodongRsp &msg) { GiftLogic::GetInstance()->RequestActivityResult(msg); });
	// The message type is deduced from the handler's parameter alone. Nothing ties it to the
	// command number, so a row that pairs the wrong two still compiles.
	ToDailyReward(net, Common::MSG_VIEW_LOGINREWARD_RSP, &DailyReward::loginRewardResult);
	ToDailyReward(net, Common::MSG_GET_REWARDPACK_RSP, &DailyReward::lotteryResult);
	ToDailyReward(net, Common::MSG_GETREWARDGLOD_RSP, &DailyReward::receiveResult);
}

void Link(HubLinks &links)
{
	links.SetPanel(LAYER_COLOR_GIFT, PanelOf<ColorGiftLayer>(LAYER_COLOR_GIFT));
	links.SetPanel(LAYER_RECHARGE_GIFT, PanelOf<RechargeGift>(LAYER_RECHARGE_GIFT));
	links.SetPanel(HUB_PANEL_DAILY_REWARD, [] { return eng::RefPtr<eng::Node>(DailyReward::getRewardpanel()); });
	// Each sign-in asks the server for the day's reward again.
	links.AddPlayerFill([](const Common::MsgUserLoginRsp &) { DailyReward::Drop(); });
}

void Reset()
{
	GiftLogic::Destroy();
	DailyReward::Drop();
}

} // namespace EventLinks
