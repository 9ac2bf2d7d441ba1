/*
 * Holds the state of the recruiting draws between the server's replies and the screen that shows
 * them. requestPubCD asks for the countdowns, whose reply stores them and opens the panel;
 * requestRecruit asks for a draw, whose reply files the card or souls with the player before the
 * panel reveals them. Panel and hub are looked up at each reply, so a draw answered after the
 * panel has closed is still filed, just without a reveal.
 */
#include "Classes/cards/PubLogic.h"

#include "Classes/cards/CardsUi.h"
#include "Classes/cards/PubPanel.h"
#include "Classes/core/Hub.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/util.h"
#include "engine/base/Log.h"

#include "Cmd.CS.pb.h"
#include "Data.Struct.pb.h"

#include <algorithm>
#include <memory>

namespace {

// A draw is offered above this much premium currency, by kind.
constexpr uint32_t PriceAbove[PubLogic::DrawKinds] = {9, 99, 299};

// Caps at INT32_MAX: a plain cast of a larger value could turn negative, and CanDraw would take
// that as a countdown that has run out.
int32_t Seconds(uint32_t value)
{
	return static_cast<int32_t>(std::min<uint32_t>(value, INT32_MAX));
}

} // namespace

void PubLogic::Register(NetManager &net)
{
	net.On<Common::MsgViewRecruitRsp>(Common::MSG_VIEW_RECRUIT_RSP,
		[](const Common::MsgViewRecruitRsp &msg) { PubLogic::GetInstance()->requestCDresult(msg); });
	net.On<Common::MsgGetRecruitRsp>(Common::MSG_GET_RECRUIT_RSP,
		[](const Common::MsgGetRecruitRsp &msg) { PubLogic::GetInstance()->requestRecruitResult(msg); });
}

Hub *PubLogic::getMainScene()
{
	return Hub::Current();
}

PubPanel *PubLogic::OpenPanel()
{
	return PubPanel::FindOn(getMainScene());
}

bool PubLogic::init(PubPanel *)
{
	return true;
}

void PubLogic::requestPubCD()
{
	NetManager::GetInstance()->sendMsg(Common::MSG_VIEW_RECRUIT_REQ, std::make_unique<Common::MsgViewRecruitReq>());
}

void PubLogic::requestCDresult(const Common::MsgViewRecruitRsp &msg)
{
	if(!msg.has_cdtime1() || !msg.has_cdtime2() || !msg.has_cdtime3())
	{
		eng::log("recruiting countdowns without all three kinds: nothing opens");
		return;
	}
	cdtime1 = Seconds(msg.cdtime1());
	cdtime2 = Seconds(msg.cdtime2());
	cdtime3 = Seconds(msg.cdtime3());
	// The countdowns have to be stored by now, since PubPanel::init writes them into its labels.
	if(Hub *hub = getMainScene())
		PubPanel::OpenOn(*hub);
}

void PubLogic::requestRecruit(int kind)
{
	auto request = std::make_unique<Common::MsgGetRecruitReq>();
	request->set_type(static_cast<uint32_t>(kind));
	NetManager::GetInstance()->sendMsg(Common::MSG_GET_RECRUIT_REQ, std::move(request));
}

void PubLogic::requestRecruitResult(const Common::MsgGetRecruitRsp &msg)
{
	// 1: the free draw was refused; any other: the premium currency is short.
	if(!CardsUi::Done(msg.has_res(), msg.res(), "FREE_TIME", "YUANBAO_LESS"))
		return;
	// A card wins when the reply carries both; a soul id of 0 counts as no souls.
	const bool souls = !msg.has_cardinfo() && msg.has_soulid() && msg.soulid() != 0;
	if(!msg.has_cardinfo() && !souls)
	{
		eng::log("a draw that gave neither a card nor souls: nothing changes");
		return;
	}

	PlayerCard *player = PlayerCard::GetAttribute();
	PubPanel *panel = OpenPanel();
	if(msg.has_cardinfo())
	{
		const Cards card = CardOf(msg.cardinfo());
		player->updateCardInfo(card);
		// Filled before openRecrut, which reads the front entry.
		drawnCards.assign(1, card);
		if(panel)
			panel->openRecrut();
	}
	else
	{
		Common::StCardSoul record;
		record.set_soulid(msg.soulid());
		record.set_num(msg.num());
		Soulcards drawn;
		drawn.paseMsg(record);
		player->sounum = util::AddCapped(player->sounum, drawn.num);
		// Souls of a kind already held add to its count.
		player->AddSouls(drawn);
		drawnSouls.assign(1, drawn);
		if(panel)
			panel->openRecruitSoul();
	}

	// A countdown the reply leaves out keeps its running value.
	if(msg.has_cdtime1())
		cdtime1 = Seconds(msg.cdtime1());
	if(msg.has_cdtime2())
		cdtime2 = Seconds(msg.cdtime2());
	if(msg.has_cdtime3())
		cdtime3 = Seconds(msg.cdtime3());
	if(msg.has_money())
		player->money = msg.money();
	// openRecrut has already refreshed the balances, but before the new money was stored, so this
	// call is the one that shows it.
	if(panel)
		panel->updateMoney();
	if(Hub *hub = getMainScene())
		hub->showInfo();
}

bool PubLogic::CanDraw(int kind) const
{
	if(kind < 1 || kind > DrawKinds)
		return false;
	const int32_t countdown = kind == 1 ? cdtime1 : kind == 2 ? cdtime2 : cdtime3;
	// Kind 2, for instance, needs at least 100 of the currency or a countdown of 0.
	return PlayerCard::GetAttribute()->money > PriceAbove[kind - 1] || countdown < 1;
}

// Returns a reference so that the panel's tick can write the lowered value back. Kinds below 1
// fall to the first countdown and those above 3 to the last.
int32_t &PubLogic::Countdown(int kind)
{
	return kind <= 1 ? cdtime1 : kind == 2 ? cdtime2 : cdtime3;
}

std::string PubLogic::getCardbgPath(uint32_t quality)
{
	static const char *const backgrounds[] = {"ui/recruit/card-white.png", "ui/recruit/card-green.png",
		"ui/recruit/card-bule.png", "ui/recruit/card-purple.png"};
	return CardsUi::OfQuality(quality, backgrounds);
}
