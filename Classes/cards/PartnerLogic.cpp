/*
 * Sends the card requests, applies their replies to the player's data and refreshes whichever card
 * panels are open. A request keeps what its reply handler will need, such as selectedCard,
 * advanceIdx or resolveIdx, so a second request of the same kind replaces the first one's value.
 * Panels read the held cards when they redraw, so a handler stores or erases a card before it
 * refreshes them. The collection, the details and the advancement popup are also opened from here.
 */
#include "Classes/cards/PartnerLogic.h"

#include "Classes/cards/CardPanels.h"
#include "Classes/cards/CardsUi.h"
#include "Classes/cards/PartnerInfoView.h"
#include "Classes/cards/PartnerPanelView.h"
#include "Classes/cards/ResetSkillView.h"
#include "Classes/core/CardLooks.h"
#include "Classes/core/CommonLayer.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/util.h"
#include "engine/base/Log.h"

#include "Cmd.CS.pb.h"
#include "Data.Struct.pb.h"

#include <algorithm>
#include <memory>

namespace {

// The bag of every card the player holds.
constexpr uint32_t AllCards = 3;
// The two choices after a re-roll; requestReplaceResult reads the reply's optype to tell which one
// was carried out.
constexpr uint32_t KeepRolledSkill = 1;
constexpr uint32_t KeepOldSkill = 2;
// Advancement asks for a card above this level.
constexpr uint32_t AdvanceAbove = 4;
// The two isbag states. A card in the formation has a place, while one moved to the reserve gets
// place 0.
constexpr uint32_t InFormation = 1;
constexpr uint32_t InReserve = 2;

void Send(int cmd, std::unique_ptr<google::protobuf::Message> request)
{
	NetManager::GetInstance()->sendMsg(cmd, std::move(request));
}

// A card record a reply carries, stored in the collection; false when the
// reply has none.
bool StoreCard(bool present, const Common::StCardInfo &record, Cards *stored = nullptr)
{
	// On this path `stored` is left untouched, so a caller that wants the card has to check the
	// return value first.
	if(!present)
	{
		eng::log("card reply without its card record: no card stored");
		return false;
	}
	const Cards card = CardOf(record);
	PlayerCard::GetAttribute()->updateCardInfo(card);
	if(stored)
		*stored = card;
	return true;
}

} // namespace

void PartnerLogic::Register(NetManager &net)
{
	// A pointer to the accessor, not to the object: each reply fetches the instance anew, so the
	// handlers stay usable after Destroy.
	PartnerLogic *(*logic)() = &PartnerLogic::GetInstance;
	net.On<Common::MsgCardBagRsp>(Common::MSG_VIEW_CARDBAG_RSP,
		[logic](const Common::MsgCardBagRsp &msg) { logic()->requestCardbagResult(msg); });
	net.On<Common::MsgViewSoulistRsp>(Common::MSG_VIEW_SOULlIST_RSP,
		[logic](const Common::MsgViewSoulistRsp &msg) { logic()->soulBagResul(msg); });
	net.On<Common::MsgSoulConvertRsp>(Common::MSG_SOULCONVERT_RSP,
		[logic](const Common::MsgSoulConvertRsp &msg) { logic()->huanHuaResult(msg); });
	net.On<Common::MsgUpStageCardRsp>(Common::MSG_UPSTAGE_CARD_RSP,
		[logic](const Common::MsgUpStageCardRsp &msg) { logic()->jinJieResult(msg); });
	net.On<Common::MsgViewExpandCardRsp>(Common::MSG_VIM_EXPANDCARD_RSP,
		[logic](const Common::MsgViewExpandCardRsp &msg) { logic()->requestCardExpandInfoResult(msg); });
	net.On<Common::MsgRandomSkillRsp>(Common::MSG_RANDMOM_SKILL_RSP,
		[logic](const Common::MsgRandomSkillRsp &msg) { logic()->requestChangeSkillResult(msg); });
	net.On<Common::MsgOkCanelSkillRsp>(Common::MSG_OKCANEL_SKILL_RSP,
		[logic](const Common::MsgOkCanelSkillRsp &msg) { logic()->requestReplaceResult(msg); });
	net.On<Common::MsgFenjieRsp>(Common::MSG_FENJIECARDRSP,
		[logic](const Common::MsgFenjieRsp &msg) { logic()->resvResolveCardByIdx(msg); });
}

void PartnerLogic::initCardlistData(std::vector<Common::StCardInfo> cards)
{
	PlayerCard *player = PlayerCard::GetAttribute();
	// Emptied first, so a new sign-in leaves no card of an earlier list behind.
	player->cardMap.clear();
	for(const Common::StCardInfo &info : cards)
		player->updateCardInfo(CardOf(info));
}

void PartnerLogic::requestCardbag()
{
	// Once a bag reply has arrived, the collection opens at once, without another request.
	if(cardBagFetched)
	{
		openCollection();
		return;
	}
	auto request = std::make_unique<Common::MsgCardBagReq>();
	request->set_bagtype(AllCards);
	Send(Common::MSG_VIEW_CARDBAG_REQ, std::move(request));
}

void PartnerLogic::requestSoulbag()
{
	Send(Common::MSG_VIEW_SOULlIST_REQ, std::make_unique<Common::MsgViewSoulistReq>());
}

void PartnerLogic::requestHuanhua(uint32_t soulId)
{
	auto request = std::make_unique<Common::MsgSoulConvertReq>();
	request->set_soulid(soulId);
	Send(Common::MSG_SOULCONVERT_REQ, std::move(request));
}

void PartnerLogic::requetJinjie(uint32_t idx)
{
	// Kept before the check: the popup of a refused request has nothing to show anyway.
	const Cards card = PlayerCard::GetAttribute()->FindCard(idx);
	// The copy is taken now because the reply overwrites the held card; jinJieResult puts the
	// advanced card in afterCards as its counterpart.
	beforeCards.clear();
	advanceIdx = idx;
	beforeCards.push_back(card);
	// An idx of 0 means the player holds no such card.
	if(card.idx == 0 || card.level <= AdvanceAbove)
	{
		LayoutFill::Notice("CARDJINJIELEVEL");
		return;
	}
	auto request = std::make_unique<Common::MsgUpStageCardReq>();
	request->set_cardidx(idx);
	Send(Common::MSG_UPSTAGE_CARD_REQ, std::move(request));
}

void PartnerLogic::requestCardExpandInfo(const Cards &card)
{
	// Kept until the reply, which opens the details panel; its initWithTag reads the card from
	// here.
	selectedCard = card;
	auto request = std::make_unique<Common::MsgViewExpandCardReq>();
	request->set_cardidx(card.idx);
	Send(Common::MSG_VIM_EXPANDCARD_REQ, std::move(request));
}

void PartnerLogic::requestChangeSkill(uint32_t idx)
{
	auto request = std::make_unique<Common::MsgRandomSkillReq>();
	request->set_cardidx(idx);
	Send(Common::MSG_RANDMOM_SKILL_REQ, std::move(request));
}

void PartnerLogic::requestReplace(uint32_t idx, uint32_t optype)
{
	auto request = std::make_unique<Common::MsgOkCanelSkillReq>();
	request->set_cardidx(idx);
	request->set_optype(optype);
	Send(Common::MSG_OKCANEL_SKILL_REQ, std::move(request));
}

void PartnerLogic::requestResolveCardByIdx(uint32_t idx)
{
	// The reply handler erases the card by this idx.
	resolveIdx = idx;
	auto request = std::make_unique<Common::MsgFenjieReq>();
	request->set_cardidx(idx);
	Send(Common::MSG_FENJIECARDREQ, std::move(request));
}

void PartnerLogic::requestCardbagResult(const Common::MsgCardBagRsp &msg)
{
	// The cards it lists are not taken: the collection stays as the sign-in
	// and the other replies left it.
	cardBagFetched = true;
	// An empty bag opens nothing this time, but the flag is set, so the next request goes straight
	// to the collection.
	if(msg.cards_size() > 0)
		openCollection();
}

void PartnerLogic::soulBagResul(const Common::MsgViewSoulistRsp &msg)
{
	if(msg.soullist_size() > 0)
	{
		std::map<uint32_t, Soulcards> &souls = PlayerCard::GetAttribute()->soulMap;
		souls.clear();
		for(const Common::StCardSoul &record : msg.soullist())
		{
			Soulcards soul;
			soul.paseMsg(record);
			// emplace keeps the first record when a soul id comes twice.
			souls.emplace(soul.soulid, soul);
		}
	}
	if(PartnerPanelView *collection = CardPanels::Collection())
		collection->updatePartnerSoul();
}

void PartnerLogic::huanHuaResult(const Common::MsgSoulConvertRsp &msg)
{
	// A result of 1 shows "SOUL_LESS" and any other failure "CARD_EXIST"; in both cases the
	// player's data stays as it was.
	if(!CardsUi::Done(msg.has_res(), msg.res(), "SOUL_LESS", "CARD_EXIST"))
		return;
	PlayerCard *player = PlayerCard::GetAttribute();
	StoreCard(msg.has_cardinfo(), msg.cardinfo());
	// Taken only when present: an unset protobuf number reads as 0 and would wipe the soul points
	// shown.
	if(msg.has_sounum())
		player->sounum = msg.sounum();
	if(PartnerPanelView *collection = CardPanels::Collection())
		collection->updateMoney();
	LayoutFill::Notice("HUANHUA_SUCCEED");
}

void PartnerLogic::jinJieResult(const Common::MsgUpStageCardRsp &msg)
{
	if(!CardsUi::Done(msg.has_res(), msg.res(), "SOUL_LESS", "JINJIE_OVER"))
		return;
	PlayerCard *player = PlayerCard::GetAttribute();
	afterCards.clear();
	Cards advanced;
	// Without the card there is no after to show.
	if(StoreCard(msg.has_cardinfo(), msg.cardinfo(), &advanced))
	{
		// Filled before ShowUP, so the before and after cards are both in place while the popup is
		// built.
		afterCards.push_back(advanced);
		ShowUP();
	}
	if(msg.has_soulnum())
		player->sounum = msg.soulnum();
	// A fighting power of 0 counts as not sent and leaves the old one standing.
	if(msg.fighting() != 0)
		player->fighting = msg.fighting();
	if(PartnerPanelView *collection = CardPanels::Collection())
	{
		collection->updateMoney();
		// Uses the idx kept by requetJinjie, so the stage is refreshed even when the reply brought
		// no card record.
		collection->UpdateStage(advanceIdx);
		collection->cancelAdvanced();
	}
	Hub::ShowRunningInfo();
}

void PartnerLogic::requestCardExpandInfoResult(const Common::MsgViewExpandCardRsp &msg)
{
	// Both counts are needed, since NextReRollCost works from their difference; without them the
	// details don't open.
	if(!msg.has_skillnum() || !msg.has_sumnum())
		return;
	// Capped before the cast, so a large count can't become negative and make re-rolls look free.
	skillnum = static_cast<int32_t>(std::min<uint32_t>(msg.skillnum(), INT32_MAX));
	sumnum = static_cast<int32_t>(std::min<uint32_t>(msg.sumnum(), INT32_MAX));
	// The collection hides behind the details only once they are open.
	if(!CardPanels::Open(LAYER_PARTNER_INFO, CardPanels::DetailsZ))
		return;
	if(PartnerInfoView *details = CardPanels::Details())
		details->SetCardInfo(selectedCard);
	ShowCollection(false);
}

void PartnerLogic::requestChangeSkillResult(const Common::MsgRandomSkillRsp &msg)
{
	// A null second key keeps failures other than 1 silent. Without a skill id nothing is drawn or
	// charged.
	if(!CardsUi::Done(msg.has_res(), msg.res(), "YUANBAO_LESS", nullptr) || !msg.has_skillid())
		return;
	if(PartnerInfoView *details = CardPanels::Details())
		details->updateCardSkill(msg.skillid());
	// The reply carries no balance: a paid re-roll is charged here, by the
	// count before this one.
	const uint32_t cost = NextReRollCost();
	// Stops at the largest value instead of overflowing, which is undefined for a signed integer.
	skillnum = skillnum == INT32_MAX ? skillnum : skillnum + 1;
	if(cost > 0)
	{
		PlayerCard *player = PlayerCard::GetAttribute();
		// Takes at most what is there, as the unsigned balance would wrap below 0: with 2 left and
		// a cost of 5, it takes 2.
		player->money -= std::min(player->money, cost);
		if(Hub *hub = Hub::Current())
			hub->showInfo();
		if(PartnerPanelView *collection = CardPanels::Collection())
			collection->updateMoney();
	}
	if(PartnerInfoView *details = CardPanels::Details())
		details->updateMoney();
	if(ResetSkillView *reroll = CardPanels::ReRoll())
	{
		// By now skillnum counts this re-roll, so the panel's free count is refreshed from the new
		// number.
		reroll->RandomSkill(msg.skillid());
		reroll->updateFreeCount();
	}
}

void PartnerLogic::requestReplaceResult(const Common::MsgOkCanelSkillRsp &msg)
{
	if(!msg.has_res() || msg.res() != 0)
		return;
	if(msg.optype() == KeepRolledSkill)
	{
		Cards kept;
		// Without the card record no panel is touched, and the re-roll's confirmation stays up.
		if(!StoreCard(msg.has_cardinfo(), msg.cardinfo(), &kept))
			return;
		if(PartnerPanelView *collection = CardPanels::Collection())
			collection->updatePartner();
		if(PartnerInfoView *details = CardPanels::Details())
		{
			// SetCardInfo draws nothing itself, so showCardIcon has to follow it.
			details->SetCardInfo(kept);
			details->showCardIcon();
		}
		if(ResetSkillView *reroll = CardPanels::ReRoll())
		{
			reroll->HiddenConfirm();
			reroll->SetCardInfo(kept);
		}
	}
	else if(msg.optype() == KeepOldSkill)
	{
		// The held card never took the rolled skill, so nothing is stored here; the panels only go
		// back to the old one.
		if(PartnerInfoView *details = CardPanels::Details())
			details->CancelReplace();
		if(ResetSkillView *reroll = CardPanels::ReRoll())
		{
			reroll->HiddenConfirm();
			reroll->updateCurrentSkill(0);
		}
	}
}

void PartnerLogic::resvResolveCardByIdx(const Common::MsgFenjieRsp &msg)
{
	if(!msg.has_ret())
		return;
	switch(msg.ret())
	{
	case 0:
		break;
	case 1:
		LayoutFill::Notice("CARD_HAS_TO_FIGHT");
		return;
	case 2:
		LayoutFill::Notice("CARD_HAS_EQUIP");
		return;
	default:
		// Looked up as a key, else shown as it stands.
		LayoutFill::Notice("ret Code:" + util::toString(msg.ret()));
		return;
	}
	LayoutFill::Notice("RESOLVE_SUCCEED");
	// The server took the card whatever its soul points say; 0 says none.
	PlayerCard *player = PlayerCard::GetAttribute();
	if(msg.soulnum() != 0)
		player->sounum = msg.soulnum();
	// Erased before updatePartner, so the redrawn list no longer has the card. An idx that isn't
	// held erases nothing.
	player->cardMap.erase(resolveIdx);
	PartnerPanelView *collection = CardPanels::Collection();
	if(collection)
	{
		collection->updateMoney();
		collection->updatePartner();
	}
	// The details show the card just removed, so they close, and the collection hidden behind them
	// comes back.
	if(CommonLayer *details = LayerManager::GetInstance()->GetLayerByTag(LAYER_PARTNER_INFO))
		details->closeLayer();
	ShowCollection(true);
}

void PartnerLogic::ShowUP()
{
	// The popup becomes a child of the collection, so without an open collection there is nothing
	// to attach it to and none is made.
	eng::Node *collection = CardPanels::CollectionNode();
	if(!collection)
		return;
	if(eng::RefPtr<eng::Node> popup = CardPanels::Make(LAYER_UPLEVELS))
		collection->addChild(popup, CardPanels::PopupZ);
}

void PartnerLogic::ShowCollection(bool shown)
{
	if(eng::Node *collection = CardPanels::CollectionNode())
		collection->setVisible(shown);
}

uint32_t PartnerLogic::NextReRollCost() const
{
	// The first paid re-roll costs 1, then 3, 5, 7 and on.
	const int64_t paid = int64_t{skillnum} - sumnum;
	// skillnum counts the re-rolls made and sumnum the free ones. With 5 free, the count 4 costs
	// 0, 5 costs 2 * 0 + 1 = 1 and 7 costs 2 * 2 + 1 = 5. The 64-bit sum keeps the doubling from
	// overflowing.
	return paid < 0 ? 0 : static_cast<uint32_t>(std::min<int64_t>(2 * paid + 1, UINT32_MAX));
}

// Changes the held card only: a card already on that place is not moved off, and the answer is
// true even when idx isn't held.
bool PartnerLogic::changePlace(uint32_t idx, uint32_t place)
{
	std::map<uint32_t, Cards> &cards = PlayerCard::GetAttribute()->cardMap;
	auto card = cards.find(idx);
	if(card != cards.end())
	{
		card->second.place = place;
		card->second.isbag = InFormation;
	}
	return true;
}

// Exchanges the standing of two cards. False comes back only for an idx of 0; when either card
// isn't held, or both are in the reserve, nothing changes and the answer is still true.
bool PartnerLogic::changeXianzhanStatus(uint32_t idxA, uint32_t idxB)
{
	if(idxA == 0 || idxB == 0)
		return false;
	std::map<uint32_t, Cards> &cards = PlayerCard::GetAttribute()->cardMap;
	auto a = cards.find(idxA);
	auto b = cards.find(idxB);
	if(a == cards.end() || b == cards.end())
		return true;
	Cards &first = a->second;
	Cards &second = b->second;
	if(first.isbag == InFormation && second.isbag == InFormation)
		std::swap(first.place, second.place);
	else if(first.isbag == InFormation && second.isbag == InReserve)
	{
		// The place is handed over before it is cleared: with the first card on 3 and the second
		// in reserve, the second gets 3 and the first 0.
		second.place = first.place;
		second.isbag = InFormation;
		first.place = 0;
		first.isbag = InReserve;
	}
	else if(first.isbag == InReserve && second.isbag == InFormation)
	{
		first.place = second.place;
		first.isbag = InFormation;
		second.place = 0;
		second.isbag = InReserve;
	}
	return true;
}

int PartnerLogic::processSoul(uint32_t soulId, uint32_t n)
{
	// Gives the outcome as a number: 1 when TakeSouls succeeds, else 0.
	return PlayerCard::GetAttribute()->TakeSouls(soulId, n) ? 1 : 0;
}

// This and the look functions after it only forward to CardLooks, so a change to a path or colour
// belongs there.
std::string PartnerLogic::GetIconPath(int race)
{
	return CardLooks::GetIconPath(race);
}

std::string PartnerLogic::getCardbgPath(int quality)
{
	return CardLooks::getCardbgPath(quality);
}

std::string PartnerLogic::GetIconFramePath(int quality)
{
	return CardLooks::GetIconFramePath(quality);
}

uint32_t PartnerLogic::GetColorByQuality(int quality)
{
	return CardLooks::GetColorByQuality(quality);
}

std::string PartnerLogic::GetChinese(int quality)
{
	return CardLooks::GetChinese(quality);
}

void PartnerLogic::openCollection()
{
	CardPanels::Open(LAYER_PARTNER, CardPanels::CollectionZ);
}
