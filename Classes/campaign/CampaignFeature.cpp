#include "Classes/campaign/CampaignFeature.h"

#include "Classes/campaign/SelectLevels.h"
#include "Classes/campaign/XianTuLogic.h"
#include "Classes/campaign/XianTuPanel.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/NetManager.h"

#include "Cmd.CS.pb.h"

namespace CampaignFeature {

void AddReplyRows(NetManager &net)
{
	net.On<Common::MsgCopyInfoRsp>(Common::MSG_COPY_INFO_RSP,
		[](const Common::MsgCopyInfoRsp &msg) { XianTuLogic::GetInstance()->RequestFubenResult(msg); });
	net.On<Common::MsgCopyLevelFightReport>(Common::MSG_COPY_LEVEL_FIGHT_REPORT,
		[](const Common::MsgCopyLevelFightReport &msg) { XianTuLogic::GetInstance()->RequestChallengeResult(msg); });
}

void Link(HubLinks &links)
{
	links.SetAction(HubAction::Campaign, [] { XianTuLogic::GetInstance()->RequestFuben(); });
	links.SetPanel(HubPanel::XianTuPanel, [] { return eng::RefPtr<eng::Node>(CommonLayer::createWithTag<XianTuPanel>(LAYER_XIANTU)); });
	links.SetPanel(HubPanel::SelectLevels,
		[] { return eng::RefPtr<eng::Node>(CommonLayer::createWithTag<SelectLevels>(LAYER_SELECT_LEVELS)); });
}

void Reset()
{
	XianTuLogic::Destroy();
}

} // namespace CampaignFeature
