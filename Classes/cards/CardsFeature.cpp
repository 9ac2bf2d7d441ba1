#include "Classes/cards/CardsFeature.h"

#include "Classes/cards/PartnerLogic.h"
#include "Classes/cards/PubLogic.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerTags.h"

#include "Cmd.CS.pb.h"

namespace {

constexpr const char *CardBag = "CardBag";
constexpr const char *Recruit = "Recruit";

} // namespace

namespace CardsFeature {

void AddReplyRows(NetManager &)
{
	// The recruiting and card-bag replies come with their panels.
}

void Link(HubLinks &links)
{
	links.SetAction(CardBag, [] { PartnerLogic::GetInstance()->requestCardbag(); });
	links.SetAction(Recruit, [] { PubLogic::GetInstance()->requestPubCD(); });
	links.AddHubRow("btn_pub", HubEntry::Action(Recruit));
	links.AddHubRow("btn_partner", HubEntry::Action(CardBag));
	// Their panels (XiuLianPanel, BuZhenPanel) come with the cultivation and
	// the formation; until then the buttons change nothing.
	links.AddHubRow("btn_growth", HubEntry::Panel(LAYER_XIULIAN, 10));
	links.AddHubRow("btn_resentments", HubEntry::Panel(LAYER_BUZHEN, 10).HidingHub());
	links.AddPlayerFill([](const Common::MsgUserLoginRsp &reply) {
		const auto &cards = reply.userinfo().cards().cards();
		PartnerLogic::GetInstance()->initCardlistData({cards.begin(), cards.end()});
	});
}

void Reset()
{
	PartnerLogic::Destroy();
	PubLogic::Destroy();
}

} // namespace CardsFeature
