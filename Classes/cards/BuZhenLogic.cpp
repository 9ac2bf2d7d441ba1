/*
 * Sends a formation move and applies it once the server agrees. The message carries only the place
 * and the chosen card, so the replaced card is remembered in the pending fields, which the caller
 * fills before the request and the reply reads.
 */
#include "Classes/cards/BuZhenLogic.h"

#include "Classes/cards/BuZhenPanel.h"
#include "Classes/cards/PartnerLogic.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PanelOf.h"
#include "Classes/core/PlayerCard.h"

#include "Cmd.CS.pb.h"

#include <memory>

void BuZhenLogic::Register(NetManager &net)
{
	net.On<Common::MsgReplaceCardRsp>(Common::MSG_REPLACE_CARD_RSP,
		[](const Common::MsgReplaceCardRsp &msg) { BuZhenLogic::GetInstance()->RequestReplaceCardsResult(msg); });
}

int BuZhenLogic::init(BuZhenPanel *)
{
	return 1;
}

void BuZhenLogic::RequestReplaceCards(uint32_t place, uint32_t descardid)
{
	auto request = std::make_unique<Common::MsgReplaceCardReq>();
	request->set_place(place);
	request->set_descardid(descardid);
	NetManager::GetInstance()->sendMsg(Common::MSG_REPLACE_CARD_REQ, std::move(request));
}

void BuZhenLogic::RequestReplaceCardsResult(const Common::MsgReplaceCardRsp &msg)
{
	// A refusal is silent: the server's own error reply says why.
	if(!msg.has_rcode() || msg.rcode() != 0)
		return;
	LayoutFill::Notice("SHANGZHEN_SUCCEED");
	PlayerCard *player = PlayerCard::GetAttribute();
	if(msg.fighting() != 0)
		player->fighting = msg.fighting();

	// The place was empty when no card stood on it.
	PartnerLogic *cards = PartnerLogic::GetInstance();
	// The exchange with the replaced card is tried first; changePlace runs only when that returns
	// false.
	if(!cards->changeXianzhanStatus(replacedIdx, chosenIdx))
		cards->changePlace(chosenIdx, targetPlace);
	replacedIdx = 0;
	chosenIdx = 0;

	if(BuZhenPanel *panel = FindPanel<BuZhenPanel>(LAYER_BUZHEN))
	{
		// Redrawn after the move, because the panel reads the changed cards. Resetting the opened
		// place lets a tap on the same place build its list again.
		panel->UpdateBagcards();
		panel->UpdateFightCards();
		panel->UpdateFighting();
		panel->setOpenedPlace(0);
	}
	Hub::ShowRunningInfo();
}
