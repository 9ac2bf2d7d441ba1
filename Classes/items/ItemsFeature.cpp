#include "Classes/items/ItemsFeature.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/Hub.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/NetManager.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"

namespace ItemsFeature {

void AddReplyRows(NetManager &net)
{
	net.On<Common::MsgEquipListRsp>(Common::MSG_VIEW_EQUIP_RSP,
		[](const Common::MsgEquipListRsp &msg) { BagLogic::GetInstance()->requestEquipResult(msg); });
	net.On<Common::MsgItemListRsp>(Common::MSG_VIEW_ITEMS_RSP,
		[](const Common::MsgItemListRsp &msg) { BagLogic::GetInstance()->requestCailiaoResult(msg); });
	net.On<Common::MsgCardEquipPlaceRsp>(Common::MSG_CARDEQUIPPLACE_RSP,
		[](const Common::MsgCardEquipPlaceRsp &msg) { BagLogic::GetInstance()->requestOnEquipResult(msg); });
	net.On<Common::MsgUpEquipRsp>(Common::MSG_UPEQUIP_RSP,
		[](const Common::MsgUpEquipRsp &msg) { BagLogic::GetInstance()->requestStrengthenResult(msg); });
	net.On<Common::MsgUseItemRsp>(Common::MSG_USE_ITEM_RSP,
		[](const Common::MsgUseItemRsp &msg) { BagLogic::GetInstance()->requestUseResult(msg); });
}

void Link(HubLinks &links)
{
	// Their panels (BagLayer, Store) come with the inventory and the shop;
	// until then the buttons change nothing.
	links.AddHubRow("btn_packet", HubEntry::Panel(LAYER_BAG, 100));
	links.AddHubRow("btn_shop", Hub::Shop());
	links.AddHubRow("btn_add_recharge", Hub::Shop());
	// Each sign-in's lists replace whatever an earlier account left.
	links.AddPlayerFill([](const Common::MsgUserLoginRsp &reply) {
		BagLogic::GetInstance()->initEquip({reply.bagequips().begin(), reply.bagequips().end()});
		BagLogic::GetInstance()->initCaliao({reply.iteminfo().pack().begin(), reply.iteminfo().pack().end()});
	});
}

void Reset()
{
	// The inventory service lives in core and is reset with it.
}

} // namespace ItemsFeature
