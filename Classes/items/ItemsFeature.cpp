#include "Classes/items/ItemsFeature.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/Hub.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerTags.h"

#include "Cmd.CS.pb.h"

namespace ItemsFeature {

void AddReplyRows(NetManager &)
{
}

void Link(HubLinks &links)
{
	// Their panels (BagLayer, Store) come with the inventory and the shop;
	// until then the buttons change nothing.
	links.AddHubRow("btn_packet", HubEntry::Panel(LAYER_BAG, 100));
	links.AddHubRow("btn_shop", Hub::Shop());
	links.AddHubRow("btn_add_recharge", Hub::Shop());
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
