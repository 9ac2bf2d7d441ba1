#include "Classes/campaign/CampaignFeature.h"

#include "Classes/campaign/ChuangXian.h"
#include "Classes/campaign/ChuangXianLogic.h"
#include "Classes/campaign/SelectLevels.h"
#include "Classes/campaign/XianTuLogic.h"
#include "Classes/campaign/XianTuPanel.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/NetManager.h"

#include "Cmd.CS.pb.h"

namespace {

// The hub adds the panel where it belongs.
template <class Panel>
HubLinks::PanelFactory PanelOf(int tag)
{
	return [tag] { return eng::RefPtr<eng::Node>(CommonLayer::createWithTag<Panel>(tag)); };
}

} // namespace

namespace CampaignFeature {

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
	links.SetAction(HubAction::Campaign, [] { XianTuLogic::GetInstance()->RequestFuben(); });
	links.SetPanel(HubPanel::XianTuPanel, PanelOf<XianTuPanel>(LAYER_XIANTU));
	links.SetPanel(HubPanel::SelectLevels, PanelOf<SelectLevels>(LAYER_SELECT_LEVELS));
	links.SetPanel(HubPanel::ChuangXian, PanelOf<ChuangXian>(LAYER_CHUANGXIAN));
}

void Reset()
{
	XianTuLogic::Destroy();
	ChuangXianLogic::Destroy();
}

} // namespace CampaignFeature
