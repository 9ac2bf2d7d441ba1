/*
 * Connects the campaign and activity dungeons to the rest of the game. AddReplyRows sends server
 * replies to the two logic singletons, Link gives the hub its action, panels and entrance rows,
 * and Reset destroys the singletons. The two dungeon kinds stay separate: XianTuLogic takes the
 * copy replies, ChuangXianLogic the activity ones.
 */
#include "Classes/campaign/CampaignFeature.h"

#include "Classes/campaign/ChuangXian.h"
#include "Classes/campaign/ChuangXianLogic.h"
#include "Classes/campaign/SelectLevels.h"
#include "Classes/campaign/XianTuLogic.h"
#include "Classes/campaign/XianTuPanel.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PanelOf.h"

#include "Cmd.CS.pb.h"

namespace {

// Names the hub action in both SetAction and the hub row; the two must match for the entrance to
// find it.
constexpr const char *Campaign = "Campaign";

} // namespace

namespace CampaignFeature {

// Each handler fetches its singleton when the reply arrives, so no pointer is held that Reset
// could leave dangling.
void AddReplyRows(NetManager &net)
{
	net.On<Common::MsgCopyInfoRsp>(Common::MSG_COPY_INFO_RSP,
		[](const Common::MsgCopyInfoRsp &msg) { XianTuLogic::GetInstance()->RequestFubenResult(msg); });
	net.On<Common::MsgCopyLevelFightReport>(Common::MSG_COPY_LEVEL_FIGHT_REPORT,
		[](const Common::MsgCopyLevelFightReport &msg) { XianTuLogic::GetInstance()->RequestChallengeResult(msg); });
	net.On<Common::MsgViewActivityCopyRsp>(Common::MSG_VIEW_ACTIVITYCOPY_RSP,
		[](const Common::MsgViewActivityCopyRsp &msg) { ChuangXianLogic::GetInstance()->RequestChaungxianResult(msg); });
	net.On<Common::MsgBattleActivitycopyRsp>(Common::MSG_BATTLE_ACTIVITYCOPY_RSP, [](const Common::MsgBattleActivitycopyRsp &msg) {
		ChuangXianLogic::GetInstance()->RequestHuodongFightResult(msg);
	});
}

void Link(HubLinks &links)
{
	links.SetAction(Campaign, [] { XianTuLogic::GetInstance()->RequestFuben(); });
	links.SetPanel(LAYER_XIANTU, PanelOf<XianTuPanel>(LAYER_XIANTU));
	links.SetPanel(LAYER_SELECT_LEVELS, PanelOf<SelectLevels>(LAYER_SELECT_LEVELS));
	links.SetPanel(LAYER_CHUANGXIAN, PanelOf<ChuangXian>(LAYER_CHUANGXIAN));
	// This entrance sends a request instead of opening a panel directly, unlike the activity
	// dungeons below.
	links.AddHubRow("pic_xiantu_in", HubEntry::Action(Campaign));
	// The activity dungeons open from level 10 and cover the hub.
	links.AddHubRow("btn_chuangxian", HubEntry::Panel(LAYER_CHUANGXIAN, 10).HidingHub().FromLevel(10, "UP_LEVELS"));
}

void Reset()
{
	XianTuLogic::Destroy();
	ChuangXianLogic::Destroy();
}

} // namespace CampaignFeature
