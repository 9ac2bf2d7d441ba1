#include "server/CardCommands.h"

#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/FormationPlaces.h"
#include "engine/platform/LocalClock.h"
#include "server/CardCultivation.h"
#include "server/LocalGameWorld.h"
#include "server/RoleItems.h"

#include "Cmd.CS.pb.h"

#include <algorithm>
#include <vector>

namespace CardCommands {

namespace {

// Reserve and formation, as the client reads a card's isbag.
constexpr uint32_t InFormation = 1;
constexpr uint32_t InReserve = 2;

// The collection: the card bag and the souls held.

WorldReply CardBag(LocalGameWorld &, const WorldRole &role, const Common::MsgCardBagReq &)
{
	Common::MsgCardBagRsp reply;
	for(const Common::StCardInfo &card : role.cards)
		*reply.add_cards() = card;
	return WorldReply::Of(Common::MSG_VIEW_CARDBAG_RSP, std::move(reply));
}

// What the cards keep for the role; a role that never drew has none yet.
const CardsState &StateOf(const WorldRole &role)
{
	static const CardsState none;
	const CardsState *state = role.parts.Find<CardsState>();
	return state ? *state : none;
}

WorldReply SoulList(LocalGameWorld &, const WorldRole &role, const Common::MsgViewSoulistReq &)
{
	Common::MsgViewSoulistRsp reply;
	for(const auto &entry : StateOf(role).souls)
		if(entry.second != 0)
		{
			Common::StCardSoul *soul = reply.add_soullist();
			soul->set_soulid(entry.first);
			soul->set_num(entry.second);
		}
	return WorldReply::Of(Common::MSG_VIEW_SOULlIST_RSP, std::move(reply));
}

void RegisterCollection(CommandTable &table)
{
	table.OnRoleRead<Common::MsgCardBagReq>(Common::MSG_VIEW_CARDBAG_REQ, CardBag);
	table.OnRoleRead<Common::MsgViewSoulistReq>(Common::MSG_VIEW_SOULlIST_REQ, SoulList);
}

// The formation.

Common::StCardInfo *CardAt(WorldRole &role, uint32_t place)
{
	for(Common::StCardInfo &card : role.cards)
		if(card.place() == place)
			return &card;
	return nullptr;
}

void Place(Common::StCardInfo &card, uint32_t place)
{
	card.set_place(place);
	card.set_isbag(place != 0 ? InFormation : InReserve);
}

// The chosen card goes to the place; the card that stood there takes the
// chosen one's old place, which is the reserve when it came from there.
WorldReply ReplaceCard(LocalGameWorld &, WorldRole &role, const Common::MsgReplaceCardReq &request)
{
	const uint32_t place = request.place();
	if(place < 1 || place > FormationPlaces::Count)
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	if(!FormationPlaces::IsOpen(place, role.base.level()))
		return LocalGameWorld::ErrorReply(PlaceLockedError);
	Common::StCardInfo *chosen = FindCard(role, request.descardid());
	if(!chosen)
		return LocalGameWorld::ErrorReply(NoSuchCardError);

	Common::StCardInfo *standing = CardAt(role, place);
	if(standing != chosen)
	{
		const uint32_t from = chosen->place();
		if(standing)
			Place(*standing, from);
		Place(*chosen, place);
	}
	Common::MsgReplaceCardRsp reply;
	reply.set_rcode(0);
	reply.set_fighting(RoleItems::UpdateFighting(role));
	return WorldReply::Of(Common::MSG_REPLACE_CARD_RSP, std::move(reply));
}

void RegisterFormation(CommandTable &table)
{
	table.OnRole<Common::MsgReplaceCardReq>(Common::MSG_REPLACE_CARD_REQ, ReplaceCard);
	table.Refuses({PlaceLockedError, NoSuchCardError});
}

// Recruiting.

// Each free again within a day: the client shows a countdown's hours
// modulo a day.
constexpr DrawKind Kinds[DrawKinds] = {
	{10, 10 * 60, 30, 1, 2, 2, 5},
	{100, 6 * 3600, 60, 2, 3, 5, 10},
	{300, 23 * 3600, 100, 3, 4, 10, 20},
};

uint32_t SecondsLeft(int64_t freeAt, int64_t now)
{
	return static_cast<uint32_t>(std::clamp<int64_t>(freeAt - now, 0, UINT32_MAX));
}

// The three countdowns into a reply that names them cdtime1 to cdtime3.
template <class Reply>
void FillCountdowns(Reply &reply, const CardsState &state)
{
	const int64_t now = Now();
	reply.set_cdtime1(SecondsLeft(state.freeAt[0], now));
	reply.set_cdtime2(SecondsLeft(state.freeAt[1], now));
	reply.set_cdtime3(SecondsLeft(state.freeAt[2], now));
}

// The card kinds of the soul table within the draw's qualities, in id order.
std::vector<const CardsItem *> Pool(const DrawKind &kind)
{
	const CardsItemConfig &table = *CardsItemConfig::GetInstance();
	std::vector<const CardsItem *> pool;
	for(const auto &entry : table.GetSouls())
	{
		auto card = table.GetCards().find(entry.second.card_id);
		if(card != table.GetCards().end() && card->second.quality >= kind.minQuality &&
			card->second.quality <= kind.maxQuality)
			pool.push_back(&card->second);
	}
	return pool;
}

WorldReply ViewRecruit(LocalGameWorld &, const WorldRole &role, const Common::MsgViewRecruitReq &)
{
	Common::MsgViewRecruitRsp reply;
	FillCountdowns(reply, StateOf(role));
	return WorldReply::Of(Common::MSG_VIEW_RECRUIT_RSP, std::move(reply));
}

WorldReply Recruit(LocalGameWorld &world, WorldRole &role, const Common::MsgGetRecruitReq &request)
{
	const DrawKind *kind = DrawKindOf(request.type());
	const std::vector<const CardsItem *> pool = kind ? Pool(*kind) : std::vector<const CardsItem *>();
	if(pool.empty())
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);

	CardsState &state = role.parts.Get<CardsState>();
	int64_t &freeAt = state.freeAt[request.type() - 1];
	const int64_t now = Now();
	Common::MsgGetRecruitRsp reply;
	if(now >= freeAt)
		freeAt = now + kind->freeEvery;
	else if(!RoleItems::Spend(role, RoleItems::Balance::Money, kind->cost))
	{
		reply.set_res(DrawMoneyShort);
		FillCountdowns(reply, state);
		reply.set_money(role.base.money());
		return WorldReply::Of(Common::MSG_GET_RECRUIT_RSP, std::move(reply));
	}

	std::mt19937 &random = world.Random();
	const CardsItem &drawn = *pool[random() % pool.size()];
	if(random() % 100 < kind->cardChance)
		*reply.mutable_cardinfo() = RoleItems::AddCard(role, drawn.card_id, drawn.card_lv, 0);
	else
	{
		const uint32_t num = kind->minSouls + random() % (kind->maxSouls - kind->minSouls + 1);
		AddSouls(role, drawn.card_id, num);
		reply.set_soulid(drawn.card_id);
		reply.set_num(num);
	}
	reply.set_res(DrawDone);
	FillCountdowns(reply, state);
	reply.set_money(role.base.money());
	return WorldReply::Of(Common::MSG_GET_RECRUIT_RSP, std::move(reply));
}

void RegisterRecruiting(CommandTable &table)
{
	table.OnRoleRead<Common::MsgViewRecruitReq>(Common::MSG_VIEW_RECRUIT_REQ, ViewRecruit);
	table.OnRole<Common::MsgGetRecruitReq>(Common::MSG_GET_RECRUIT_REQ, Recruit);
}

} // namespace

void Register(CommandTable &table)
{
	// Each acts on the caller's own role.
	RegisterCollection(table);
	RegisterFormation(table);
	RegisterRecruiting(table);
	RegisterCultivation(table);
}

Common::StCardInfo *FindCard(WorldRole &role, uint32_t idx)
{
	for(Common::StCardInfo &card : role.cards)
		if(card.idx() == idx)
			return &card;
	return nullptr;
}

uint32_t SoulsOf(const WorldRole &role, uint32_t soulId)
{
	const std::map<uint32_t, uint32_t> &souls = StateOf(role).souls;
	auto held = souls.find(soulId);
	return held == souls.end() ? 0 : held->second;
}

void AddSouls(WorldRole &role, uint32_t soulId, uint32_t num)
{
	uint32_t &held = role.parts.Get<CardsState>().souls[soulId];
	held = LocalGameWorld::SaturatingAdd(held, num);
	RoleItems::Grant(role, RoleItems::Balance::Souls, num);
}

bool TakeSouls(WorldRole &role, uint32_t soulId, uint32_t num)
{
	auto &souls = role.parts.Get<CardsState>().souls;
	auto held = souls.find(soulId);
	if(held == souls.end() || !LocalGameWorld::Spend(held->second, num))
		return false;
	if(held->second == 0)
		souls.erase(held);
	return true;
}

int64_t Now()
{
	return eng::LocalClock::getInstance().now();
}

const DrawKind *DrawKindOf(uint32_t kind)
{
	return kind >= 1 && kind <= DrawKinds ? &Kinds[kind - 1] : nullptr;
}

} // namespace CardCommands
