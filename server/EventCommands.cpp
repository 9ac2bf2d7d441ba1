/*
 * Answers event claims and the daily login reward from one EventState per role, which sign-in,
 * viewing and claiming share. An event claim is checked against the request, the table row and the
 * earlier claims; then it is recorded, the rewards go into the role and the reply lists them. No
 * timer resets the daily limits: the counts are asked for by today's date each time.
 */
#include "server/EventCommands.h"

#include "Classes/core/ActivityConfigs.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/RechargeConfig.h"
#include "server/LocalGameWorld.h"
#include "server/RoleItems.h"

#include "Cmd.CS.pb.h"

#include <algorithm>
#include <iterator>
#include <random>

namespace EventCommands {

namespace {

// What the events keep for a role.
struct EventState
{
	// Event ids granted, in claim order.
	std::vector<uint32_t> claimed;
	// Free energy: row 0 once in each hour band, the VIP rows once a day.
	WorldRole::DailyCount bandClaims[std::size(EnergyBands)];
	// Indexed by energy row; row 0 counts in bandClaims instead.
	WorldRole::DailyCount vipClaims[std::size(EnergyRowVip)];
	// The daily reward: the days signed in on, the day's coins and draws.
	int lastSignIn = 0;
	uint32_t signInDays = 0;
	WorldRole::DailyCount coins;
	WorldRole::DailyCount draws;
};

// The prizes a lottery list is drawn from: premium currency (1), coins (2),
// one of a material (3).
constexpr struct
{
	uint32_t type;
	uint32_t number;
} Prizes[] = {
	{1, 10}, {1, 20}, {1, 50},
	{2, 1000}, {2, 2000}, {2, 5000},
	{3, 1001}, {3, 1002}, {3, 1016},
};

constexpr uint32_t PremiumPrize = 1;
constexpr uint32_t CoinPrize = 2;

// The role's state, or a new role's before its first claim.
const EventState &StateOf(const WorldRole &role)
{
	// Shared by all roles without a state and const, so a read needs neither a new state nor a
	// changeable role.
	static const EventState none;
	const EventState *state = role.parts.Find<EventState>();
	return state ? *state : none;
}

bool IsClaimed(const EventState &state, uint32_t id)
{
	return std::find(state.claimed.begin(), state.claimed.end(), id) != state.claimed.end();
}

uint32_t DrawsLeft(const EventState &state)
{
	// The min keeps the unsigned subtraction from wrapping: 1 draw used leaves 2, and 3 or more
	// leave 0.
	return DrawsPerDay - std::min(DrawsPerDay, state.draws.On(LocalGameWorld::Today()));
}

bool DailyRewardLeft(const EventState &state)
{
	return state.coins.On(LocalGameWorld::Today()) == 0 || DrawsLeft(state) > 0;
}

// What the role has recharged: the cost of the VIP level it holds.
uint32_t Recharged(const WorldRole &role)
{
	const VipCost cost = RechargeConfig::GetInstance()->FindCost(role.base.viplevel());
	return static_cast<uint32_t>(std::max(0, cost.cost));
}

// Whether the role meets the row's requirement.
bool Meets(const WorldRole &role, const ActivityItems &row)
{
	const uint32_t needed = static_cast<uint32_t>(std::max(0, row.tiaojian));
	// The same column is an amount, a VIP level or a player level, depending on the row's type;
	// the first-recharge gift ignores it. A type without a case is never met.
	switch(static_cast<uint32_t>(row.type))
	{
	case RechargePack:
		return Recharged(role) >= needed;
	case VipPack:
		return role.base.viplevel() >= needed;
	case LevelPack:
		return role.base.level() >= needed;
	case FirstRechargePack:
		return role.base.isrecharge() != 0;
	}
	return false;
}

// The row's rewards, filed into the role: what the table lacks is left out.
Common::MsgGetHuodongRsp GrantRow(WorldRole &role, const ActivityItems &row)
{
	Common::MsgGetHuodongRsp reply;
	reply.set_res(Granted);
	const uint32_t gold = static_cast<uint32_t>(std::max(0, row.gold));
	const uint32_t souls = static_cast<uint32_t>(std::max(0, row.soulitem));
	RoleItems::Grant(role, RoleItems::Balance::Gold, gold);
	RoleItems::Grant(role, RoleItems::Balance::Souls, souls);
	reply.set_gold(gold);
	reply.set_soul(souls);
	if(row.equid > 0 && GoodsItemsConfig::GetInstance()->FindGoodsById(static_cast<uint32_t>(row.equid)))
		*reply.add_equips() = RoleItems::AddPiece(role, static_cast<uint32_t>(row.equid));
	for(const ActivityMaterial &material : row.Materials())
	{
		if(CailiaoItemsConfig::GetInstance()->FindItem(material.id).id == 0)
			continue;
		Common::StItemObj granted = RoleItems::AddItems(role, material.id, material.count);
		// The client adds what the reply carries to its stack of that uid.
		granted.set_num(material.count);
		*reply.add_items() = granted;
	}
	if(row.carditem > 0)
	{
		// The card's level comes from its own table row, not from the event.
		const CardsItem card = CardsItemConfig::GetInstance()->FindCards(static_cast<uint32_t>(row.carditem));
		if(card.card_id != 0)
			*reply.mutable_cardinfo() = RoleItems::AddCard(role, card.card_id, card.card_lv, 0);
	}
	return reply;
}

WorldReply Reply(Common::MsgGetHuodongRsp reply)
{
	return WorldReply::Of(Common::MSG_GETHUODONG_RSP, std::move(reply));
}

WorldReply Result(uint32_t res)
{
	Common::MsgGetHuodongRsp reply;
	reply.set_res(res);
	return Reply(std::move(reply));
}

// The hour band of the local time now, or -1 outside them.
int BandNow()
{
	// The upper hour is excluded: 13:59 is in band 0, 14:00 in none, 18:00 in band 1.
	const int hour = LocalGameWorld::LocalNow().tm_hour;
	for(size_t band = 0; band < std::size(EnergyBands); ++band)
		if(hour >= EnergyBands[band].from && hour < EnergyBands[band].to)
			return static_cast<int>(band);
	return -1;
}

WorldReply ClaimEnergy(WorldRole &role, EventState &state, uint32_t row)
{
	// Checked first, since the row comes from the request and indexes the arrays below.
	if(row >= std::size(EnergyRowVip))
		return LocalGameWorld::ErrorReply(NoSuchEventError);
	const int band = BandNow();
	if(band < 0 || role.base.viplevel() < EnergyRowVip[row])
		return Result(NotMet);
	const int today = LocalGameWorld::Today();
	// Row 0 counts per band, so a claim at 12 leaves the one at 18 open. A VIP row has one count
	// for both bands, so claimed at 12 it is refused at 18.
	WorldRole::DailyCount &claims = row == 0 ? state.bandClaims[band] : state.vipClaims[row];
	if(claims.On(today) > 0)
		return Result(AlreadyClaimed);
	claims.Add(today);
	// Up to the cap; energy above it stays.
	role.base.set_energy(std::max(role.base.energy(), PlayerCard::EnergyCap));
	return Result(Granted);
}

WorldReply ClaimEvent(LocalGameWorld &, WorldRole &role, const Common::MsgGetHuodongRep &request)
{
	if(!request.has_packtype() || !request.has_id())
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	EventState &state = role.parts.Get<EventState>();
	// For this pack the id is an energy row, not an event id, so it must not reach the table
	// lookup or the claimed list.
	if(request.packtype() == EnergyPack)
		return ClaimEnergy(role, state, request.id());

	const ActivityItems row = ActivityConfigs::GetInstance()->FindItem(request.id());
	if(row.id <= 0 || static_cast<uint32_t>(row.type) != request.packtype())
		return LocalGameWorld::ErrorReply(NoSuchEventError);
	// Claimed before unmet: a claimed first-recharge gift has cleared its flag.
	if(IsClaimed(state, request.id()))
		return Result(AlreadyClaimed);
	if(!Meets(role, row))
		return Result(NotMet);
	// Recorded by id without a day, so the event stays claimed on later days too.
	state.claimed.push_back(request.id());
	if(request.packtype() == FirstRechargePack)
		role.base.set_isrecharge(0);
	return Reply(GrantRow(role, row));
}

WorldReply ViewLoginReward(LocalGameWorld &, const WorldRole &role, const Common::MsgViewLoginRewardReq &)
{
	const EventState &state = StateOf(role);
	Common::MsgViewLoginRewardRsp reply;
	Common::StEveryReward *info = reply.mutable_everyinfo();
	info->set_loginday(state.signInDays);
	// 1 while today's coins wait, 0 once they are taken.
	info->set_tollnum(state.coins.On(LocalGameWorld::Today()) == 0 ? 1 : 0);
	info->set_getbrand(DrawsLeft(state));
	return WorldReply::Of(Common::MSG_VIEW_LOGINREWARD_RSP, std::move(reply));
}

void BookPrize(WorldRole &role, const Common::StRewardPack &prize)
{
	// For currency the number is the amount: {2, 5000} grants 5000 coins. For a material it is the
	// id: {3, 1002} adds one of 1002.
	if(prize.type() == PremiumPrize)
		RoleItems::Grant(role, RoleItems::Balance::Money, prize.number());
	else if(prize.type() == CoinPrize)
		RoleItems::Grant(role, RoleItems::Balance::Gold, prize.number());
	else
		RoleItems::AddItems(role, prize.number(), 1);
}

WorldReply DrawPrizes(LocalGameWorld &world, WorldRole &role, const Common::MsgGetRewardPackReq &)
{
	EventState &state = role.parts.Get<EventState>();
	Common::MsgGetRewardPackRsp reply;
	const uint32_t left = DrawsLeft(state);
	if(left == 0)
	{
		reply.set_res(NothingLeft);
		return WorldReply::Of(Common::MSG_GET_REWARDPACK_RSP, std::move(reply));
	}
	// Both ends are included, hence the minus 1. Each pick is independent, so a list may hold the
	// same prize twice.
	std::uniform_int_distribution<size_t> pick(0, std::size(Prizes) - 1);
	// The first `left` entries of this list are booked by index below, so PrizesInList must not
	// fall under DrawsPerDay.
	for(uint32_t n = 0; n < PrizesInList; ++n)
	{
		const auto &prize = Prizes[pick(world.Random())];
		Common::StRewardPack *pack = reply.add_packlist();
		pack->set_type(prize.type);
		pack->set_number(prize.number);
	}
	// The client reveals the draws from the last of them down to the first.
	for(uint32_t n = 0; n < left; ++n)
		BookPrize(role, reply.packlist(static_cast<int>(n)));
	// All remaining draws are used up at once, whether or not the client reveals them: a second
	// request that day gets NothingLeft and an empty list.
	state.draws.Add(LocalGameWorld::Today(), left);
	reply.set_res(Granted);
	return WorldReply::Of(Common::MSG_GET_REWARDPACK_RSP, std::move(reply));
}

WorldReply TakeCoins(LocalGameWorld &, WorldRole &role, const Common::MsgGetRewardGlodReq &)
{
	EventState &state = role.parts.Get<EventState>();
	Common::MsgGetRewardGlodRsp reply;
	const int today = LocalGameWorld::Today();
	if(state.coins.On(today) > 0)
		reply.set_res(NothingLeft);
	else
	{
		const uint32_t coins = DailyCoins(role.base);
		RoleItems::Grant(role, RoleItems::Balance::Gold, coins);
		// What is counted is the claim, not the coins, so a count above 0 means taken.
		state.coins.Add(today);
		reply.set_res(Granted);
		reply.set_glod(coins);
	}
	return WorldReply::Of(Common::MSG_GETREWARDGLOD_RSP, std::move(reply));
}

} // namespace

uint32_t DailyCoins(const Common::StUserBase &base)
{
	// Level 10 with VIP level 2 gives 10000 + 10000 + 10000 = 30000. Worked out in 64 bits, since
	// a very large level times 1000 would wrap in 32, then cut to the largest 32-bit value.
	const uint64_t coins = uint64_t{base.level()} * 1000 + 10000 + uint64_t{base.viplevel()} * 5000;
	return static_cast<uint32_t>(std::min<uint64_t>(coins, UINT32_MAX));
}

void FillSignIn(WorldRole &role, Common::MsgUserLoginRsp &reply)
{
	EventState &state = role.parts.Get<EventState>();
	const int today = LocalGameWorld::Today();
	// A second sign-in on one day adds nothing. Missed days do not reset the count: it is a total,
	// not a streak.
	if(state.lastSignIn != today)
	{
		state.lastSignIn = today;
		++state.signInDays;
	}
	for(uint32_t id : state.claimed)
		reply.add_huodongs(id);
	reply.set_showreward(DailyRewardLeft(state) ? 1 : 0);
}

const std::vector<uint32_t> &Claimed(const WorldRole &role)
{
	return StateOf(role).claimed;
}

void Register(CommandTable &table)
{
	// Each acts on the caller's own role.
	table.OnRole<Common::MsgGetHuodongRep>(Common::MSG_GETHUODONG_REQ, ClaimEvent);
	// Registered as a read, so the handler gets a const role and goes through StateOf.
	table.OnRoleRead<Common::MsgViewLoginRewardReq>(Common::MSG_VIEW_LOGINREWARD_REQ, ViewLoginReward);
	table.OnRole<Common::MsgGetRewardPackReq>(Common::MSG_GET_REWARDPACK_REQ, DrawPrizes);
	table.OnRole<Common::MsgGetRewardGlodReq>(Common::MSG_GETREWARDGLOD_REQ, TakeCoins);
	table.Refuses({NoSuchEventError});
}

} // namespace EventCommands
