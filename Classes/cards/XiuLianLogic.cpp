#include "Classes/cards/XiuLianLogic.h"

#include "Classes/cards/CardPanels.h"
#include "Classes/cards/CardsUi.h"
#include "Classes/cards/PartnerPanelView.h"
#include "Classes/cards/XiuLianView.h"
#include "Classes/core/BagLogic.h"
#include "Classes/core/CultivationRules.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PanelOf.h"
#include "Classes/core/PlayerCard.h"
#include "engine/base/Log.h"

#include "Cmd.CS.pb.h"
#include "Data.Struct.pb.h"

#include <algorithm>
#include <memory>

namespace {

XiuLianView *OpenPanel()
{
	return FindPanel<XiuLianView>(LAYER_XIULIAN);
}

// The price of a proposal of `mode` for the card `cardIdx`, as the server
// charged it: the card's points (when it is held), the premium currency and
// the pills, none below zero.
void Charge(uint32_t mode, uint32_t cardIdx)
{
	const CultivationRules::ModeCost *cost = CultivationRules::CostOf(mode);
	if(!cost)
		return;
	PlayerCard *player = PlayerCard::GetAttribute();
	auto card = player->cardMap.find(cardIdx);
	if(card != player->cardMap.end())
	{
		uint32_t &points = card->second.attrvalue;
		points -= std::min(points, CultivationRules::PointsTaken(*cost, points));
	}
	player->money -= std::min(player->money, cost->money);
	XiuLianLogic::TakeMaterial(BagLogic::CultivationPill, cost->pills);
	// The top bar shows the balance spent; the panel's own labels wait for
	// the answer to the proposal.
	Hub::ShowRunningInfo();
}

} // namespace

void XiuLianLogic::Register(NetManager &net)
{
	XiuLianLogic *(*logic)() = &XiuLianLogic::GetInstance;
	net.On<Common::MsgTransferExpRsp>(Common::MSG_TRANSFEREXP_RSP,
		[logic](const Common::MsgTransferExpRsp &msg) { logic()->requestChuanXresult(msg); });
	net.On<Common::MsgCultivateCardRsp>(Common::MSG_CULTIVATE_CARD_RSP,
		[logic](const Common::MsgCultivateCardRsp &msg) { logic()->requestLianxianResult(msg); });
	net.On<Common::MsgCultiveOkRsp>(Common::MSG_CULTIVATE_OK_RSP,
		[logic](const Common::MsgCultiveOkRsp &msg) { logic()->cultiveResult(msg); });
}

int XiuLianLogic::init(XiuLianView *)
{
	return 1;
}

void XiuLianLogic::requestChuanXiu(uint32_t desIdx, uint32_t srcIdx, uint32_t type)
{
	lastDesIdx = desIdx;
	lastSrcIdx = srcIdx;
	lastType = type;
	auto request = std::make_unique<Common::MsgTransferExpReq>();
	request->set_srccardidx(srcIdx);
	request->set_descardidx(desIdx);
	request->set_type(type);
	NetManager::GetInstance()->sendMsg(Common::MSG_TRANSFEREXP_REQ, std::move(request));
}

void XiuLianLogic::requestLianxian(uint32_t cardIdx, uint32_t mode)
{
	lastMode = mode;
	auto request = std::make_unique<Common::MsgCultivateCardReq>();
	request->set_cardidx(cardIdx);
	request->set_cutype(mode);
	NetManager::GetInstance()->sendMsg(Common::MSG_CULTIVATE_CARD_REQ, std::move(request));
}

void XiuLianLogic::requestOkcultive(uint32_t type, uint32_t cardIdx)
{
	auto request = std::make_unique<Common::MsgCultiveOkReq>();
	request->set_type(type);
	request->set_cardidx(cardIdx);
	NetManager::GetInstance()->sendMsg(Common::MSG_CULTIVATE_OK_REQ, std::move(request));
}

void XiuLianLogic::requestChuanXresult(const Common::MsgTransferExpRsp &msg)
{
	// Any other refusal is silent: the server's own error reply says why.
	if(!CardsUi::Done(msg.has_res(), msg.res(), "CHUANXIUDAN_LESS", nullptr))
		return;
	LayoutFill::Notice("CHUANXIU_SUCCEED");
	PlayerCard *player = PlayerCard::GetAttribute();
	Cards target;
	const bool hasTarget = msg.has_cardinfo();
	if(hasTarget)
	{
		target = CardOf(msg.cardinfo());
		player->updateCardInfo(target);
	}
	else
		eng::log("transfer reply without its card record: no card stored");
	// The server consumed the source and the pill whatever the reply carries.
	if(!hasTarget || target.idx != lastSrcIdx)
		player->cardMap.erase(lastSrcIdx);
	if(const uint32_t pill = CultivationRules::PillOf(lastType))
		TakeMaterial(pill, 1);

	if(XiuLianView *panel = OpenPanel())
	{
		if(hasTarget)
			panel->updateChuanLater(target);
		panel->hideXiu();
	}
	if(PartnerPanelView *collection = CardPanels::Collection())
		collection->updatePartner();
}

void XiuLianLogic::requestLianxianResult(const Common::MsgCultivateCardRsp &msg)
{
	if(!msg.has_res())
		return;
	// Charged by the mode asked for, whatever the panel shows by now, and once.
	const uint32_t mode = lastMode;
	lastMode = 0;
	if(!CardsUi::Done(true, msg.res(), "PENGYANDAN_LESS", "YUANBAO_LESS") || !msg.has_expandcard())
		return;
	Expandcard proposal;
	proposal.paseMsg(msg.expandcard());
	pendingResults.assign(1, proposal);
	// The reply carries no balance: the server charged, so the player's
	// copy is charged here, the panel open or not.
	Charge(mode, proposal.cardidx);
	if(XiuLianView *panel = OpenPanel())
		panel->cardCultive();
}

void XiuLianLogic::cultiveResult(const Common::MsgCultiveOkRsp &msg)
{
	if(!msg.has_res() || msg.res() != 0)
		return;
	PlayerCard *player = PlayerCard::GetAttribute();
	if(msg.fighting() != 0)
		player->fighting = msg.fighting();
	if(msg.has_cardinfo())
	{
		const Cards card = CardOf(msg.cardinfo());
		player->updateCardInfo(card);
	}
	else
		eng::log("cultivation reply without its card record: no card stored");
	if(XiuLianView *panel = OpenPanel())
	{
		panel->updateCultCard();
		panel->UpdateMoney();
	}
	Hub::ShowRunningInfo();
}

void XiuLianLogic::TakeMaterial(uint32_t itemId, uint32_t count)
{
	// The inventory takes from the first stack of an item alone; what that
	// stack lacks comes from the next, so every pill the server took goes.
	// Each round empties a stack or ends: bounded by the stacks held.
	const std::map<uint32_t, Cailiao> &stacks = PlayerCard::GetAttribute()->cailiaoMap;
	BagLogic *bag = BagLogic::GetInstance();
	do
	{
		auto first = std::find_if(stacks.begin(), stacks.end(),
			[itemId](const std::pair<const uint32_t, Cailiao> &stack) { return stack.second.id == itemId; });
		if(first == stacks.end())
			return;
		const uint32_t taken = std::min(count, first->second.num);
		bag->decreaseMaterialByItemid(itemId, taken);
		count -= taken;
	} while(count > 0);
}
