/*
 * Connects the inventory and the shop to the network and the hub without either of those naming
 * the panels. Replies are routed by message id to BagLogic or StoreLogic, which update the player
 * and any open panel. The hub gets factories that make a panel when it is asked for, plus a
 * separate opener for equip mode. The sign-in reply goes straight to BagLogic, so the player's
 * lists are filled before a panel needs them.
 */
#include "Classes/items/ItemsFeature.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/Hub.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/NetManager.h"
#include "Classes/items/BagLayer.h"
#include "Classes/items/Store.h"
#include "Classes/items/StoreLogic.h"
#include "engine/scene/Director.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"

namespace ItemsFeature {

namespace {

// The inventory as the hub opens it, on the materials page.
eng::RefPtr<BagLayer> NewBag()
{
	// Not added to a scene here: the caller places the returned panel, and gets null if it could
	// not be made.
	eng::RefPtr<BagLayer> bag = CommonLayer::createWithTag<BagLayer>(LAYER_BAG);
	if(bag)
		bag->CreateGUI();
	return bag;
}

// The inventory in equip mode over the card details, on the running scene.
void OpenEquipBag(uint32_t cardIdx, int kind)
{
	// Checked before the inventory is made, since making it also registers it under LAYER_BAG.
	eng::Scene *scene = eng::Director::getInstance().getRunningScene();
	if(!scene)
		return;
	eng::RefPtr<BagLayer> bag = CommonLayer::createWithTag<BagLayer>(LAYER_BAG);
	if(!bag)
		return;
	// The order matters. The card must be known before the equipment rows compare their uids with
	// its worn piece, and CreateGUI must load the layout before SelectEquipById can switch pages.
	// For kind 2 the panel passes from page 1 to page 3 before it joins the scene.
	bag->SetCardUid(cardIdx);
	bag->CreateGUI();
	bag->SelectEquipById(kind);
	scene->addChild(bag.get(), BagLayer::ZOrder);
}

} // namespace

void AddReplyRows(NetManager &net)
{
	// Each handler asks for the service when its message arrives and keeps no pointer, so the rows
	// stay usable after Reset has destroyed an instance.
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
	net.On<Common::MsgBuyGoodsItemRsp>(Common::MSG_BUY_GOODSITEM_RSP,
		[](const Common::MsgBuyGoodsItemRsp &msg) { StoreLogic::GetInstance()->RequestBuyResult(msg); });
	net.On<Common::MsgUserBaseInfoRsp>(Common::MSG_USERBASEINFO_RSP,
		[](const Common::MsgUserBaseInfoRsp &msg) { StoreLogic::GetInstance()->RequestReflushGold(msg); });
}

void Link(HubLinks &links)
{
	links.SetPanel(LAYER_BAG, [] { return eng::RefPtr<eng::Node>(NewBag()); });
	links.SetPanel(HUB_PANEL_STORE, [] { return eng::RefPtr<eng::Node>(eng::Node::make<Store>()); });
	links.SetEquipBag(OpenEquipBag);
	links.AddHubRow("btn_packet", HubEntry::Panel(LAYER_BAG, BagLayer::ZOrder));
	// Both buttons lead to the same shop entry.
	links.AddHubRow("btn_shop", Hub::Shop());
	links.AddHubRow("btn_add_recharge", Hub::Shop());
	// Each sign-in's lists replace whatever an earlier account left.
	links.AddPlayerFill([](const Common::MsgUserLoginRsp &reply) {
		// Both lists are handed over even when empty, so an account without items does not keep
		// the previous one's.
		BagLogic::GetInstance()->initEquip({reply.bagequips().begin(), reply.bagequips().end()});
		BagLogic::GetInstance()->initCaliao({reply.iteminfo().pack().begin(), reply.iteminfo().pack().end()});
	});
}

void Reset()
{
	// The inventory service lives in core and is reset with it.
	StoreLogic::Destroy();
}

} // namespace ItemsFeature
