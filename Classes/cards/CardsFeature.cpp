#include "Classes/cards/CardsFeature.h"

#include "Classes/cards/PartnerLogic.h"
#include "Classes/cards/PubLogic.h"
#include "Classes/core/HubLinks.h"

#include "Cmd.CS.pb.h"

namespace CardsFeature {

void AddReplyRows(NetManager &net)
{
	PubLogic::Register(net);
}

void Link(HubLinks &links)
{
	links.SetAction(HubAction::CardBag, [] { PartnerLogic::GetInstance()->requestCardbag(); });
	links.SetAction(HubAction::Recruit, [] { PubLogic::GetInstance()->requestPubCD(); });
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
