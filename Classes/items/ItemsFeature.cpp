#include "Classes/items/ItemsFeature.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/HubLinks.h"

#include "Cmd.CS.pb.h"

namespace ItemsFeature {

void AddReplyRows(NetManager &)
{
}

void Link(HubLinks &links)
{
	links.AddPlayerFill([](const Common::MsgUserLoginRsp &reply) {
		BagLogic::GetInstance()->initEquip({reply.bagequips().begin(), reply.bagequips().end()});
		BagLogic::GetInstance()->initCaliao({reply.iteminfo().pack().begin(), reply.iteminfo().pack().end()});
	});
}

void Reset()
{
	// The inventory service keeps nothing itself: what it files lives in PlayerCard.
}

} // namespace ItemsFeature
