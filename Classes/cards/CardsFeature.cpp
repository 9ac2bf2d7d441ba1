/*
 * Connects the card logic and panels to the rest of the program. AddReplyRows registers the reply
 * handlers, Link supplies the hub's actions, panel factories and button rows, and Reset destroys
 * the four logic singletons.
 */
#include "Classes/cards/CardsFeature.h"

#include "Classes/cards/BuZhenLogic.h"
#include "Classes/cards/BuZhenPanel.h"
#include "Classes/cards/PartnerInfo.h"
#include "Classes/cards/PartnerLogic.h"
#include "Classes/cards/PartnerPanel.h"
#include "Classes/cards/PubLogic.h"
#include "Classes/cards/ResetSkill.h"
#include "Classes/cards/Uplevels.h"
#include "Classes/cards/XiuLianLogic.h"
#include "Classes/cards/XiuLianPanel.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/PanelOf.h"

#include "Cmd.CS.pb.h"

namespace {

// Keys shared by SetAction and the hub rows in Link; both sides must use the same one for a button
// to reach its action.
constexpr const char *CardBag = "CardBag";
constexpr const char *Recruit = "Recruit";
// The formation covers the hub, whose widget layer hides while it shows.
constexpr int BuZhenZ = 10;
constexpr int XiuLianZ = 10;

} // namespace

namespace CardsFeature {

void AddReplyRows(NetManager &net)
{
	PartnerLogic::Register(net);
	BuZhenLogic::Register(net);
	PubLogic::Register(net);
	XiuLianLogic::Register(net);
}

void Link(HubLinks &links)
{
	// The instance is fetched when the action runs, not captured here, so the action holds no
	// pointer to an object that Reset has destroyed.
	links.SetAction(CardBag, [] { PartnerLogic::GetInstance()->requestCardbag(); });
	links.SetAction(Recruit, [] { PubLogic::GetInstance()->requestPubCD(); });
	links.SetPanel(LAYER_BUZHEN, PanelOf<BuZhenPanel>(LAYER_BUZHEN));
	links.SetPanel(LAYER_PARTNER, PanelOf<PartnerPanel>(LAYER_PARTNER));
	links.SetPanel(LAYER_PARTNER_INFO, PanelOf<PartnerInfo>(LAYER_PARTNER_INFO));
	links.SetPanel(LAYER_RESET_SKILL, PanelOf<ResetSkill>(LAYER_RESET_SKILL));
	links.SetPanel(LAYER_UPLEVELS, PanelOf<Uplevels>(LAYER_UPLEVELS));
	links.AddHubRow("btn_pub", HubEntry::Action(Recruit));
	links.AddHubRow("btn_partner", HubEntry::Action(CardBag));
	links.AddHubRow("btn_resentments", HubEntry::Panel(LAYER_BUZHEN, BuZhenZ).HidingHub());
	links.SetPanel(LAYER_XIULIAN, PanelOf<XiuLianPanel>(LAYER_XIULIAN));
	links.AddHubRow("btn_growth", HubEntry::Panel(LAYER_XIULIAN, XiuLianZ));
	// Fills the collection from the sign-in reply; the records are copied into a vector, so
	// nothing refers to the reply afterwards.
	links.AddPlayerFill([](const Common::MsgUserLoginRsp &reply) {
		const auto &cards = reply.userinfo().cards().cards();
		PartnerLogic::GetInstance()->initCardlistData({cards.begin(), cards.end()});
	});
}

void Reset()
{
	PartnerLogic::Destroy();
	BuZhenLogic::Destroy();
	PubLogic::Destroy();
	XiuLianLogic::Destroy();
}

} // namespace CardsFeature
