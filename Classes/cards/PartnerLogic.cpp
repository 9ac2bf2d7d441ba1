#include "Classes/cards/PartnerLogic.h"

#include "Classes/core/Cards.h"
#include "Classes/core/PlayerCard.h"

#include "Data.Struct.pb.h"

PartnerLogic *PartnerLogic::GetInstance()
{
	static PartnerLogic instance;
	return &instance;
}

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
