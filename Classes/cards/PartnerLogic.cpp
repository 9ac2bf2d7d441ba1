#include "Classes/cards/PartnerLogic.h"

#include "Classes/core/Cards.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"

#include "Cmd.CS.pb.h"
#include "Data.Struct.pb.h"

#include <memory>

namespace {

// The bag of every card the player holds.
constexpr uint32_t AllCards = 3;

} // namespace

void PartnerLogic::initCardlistData(std::vector<Common::StCardInfo> cards)
{
	PlayerCard *player = PlayerCard::GetAttribute();
	player->cardMap.clear();
	for(const Common::StCardInfo &info : cards)
	{
		Cards card;
		card.paseMsg(info);
		player->updateCardInfo(card);
	}
}

void PartnerLogic::requestCardbag()
{
	auto request = std::make_unique<Common::MsgCardBagReq>();
	request->set_bagtype(AllCards);
	NetManager::GetInstance()->sendMsg(Common::MSG_VIEW_CARDBAG_REQ, std::move(request));
}
