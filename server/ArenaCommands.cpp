/*
 * Answers the arena, line-up and ranking requests of the local world: each handler takes a request
 * and returns a WorldReply holding either its own message or an error number. The shared state is
 * the world's ArenaLadder, a vector of role ids by rank filled on first use, and each role's
 * ArenaState. The arena handlers call Settle before they read that state, so the caller is on the
 * ladder, its best rank is set and the day's pay is booked. Only a won challenge reorders the
 * ladder, as its last change before replying. Viewing a line-up settles nothing, and the rankings
 * only make sure the ladder's roles exist.
 */
#include "server/ArenaCommands.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/NetFrame.h"
#include "Classes/core/XianZhanConfig.h"
#include "server/LocalGameWorld.h"
#include "server/PlayerFight.h"
#include "server/RoleItems.h"

#include "Cmd.CS.pb.h"

#include <algorithm>
#include <random>

namespace ArenaCommands {

namespace {

// Refresh and BuyChallenge are optypes of the score request, ClaimReward and ExchangeScore of the
// reward request, and CannotSee is a res of the line-up reply. They belong to different fields, so
// equal values do not clash.
constexpr uint32_t Refresh = 0;
constexpr uint32_t BuyChallenge = 1;
constexpr uint32_t ClaimReward = 1;
constexpr uint32_t ExchangeScore = 2;
constexpr uint32_t CannotSee = 1;

// The made-up players' names: a family name and a given name.
constexpr const char *FamilyNames[] = {"李", "王", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙",
	"胡", "朱", "高", "林", "何", "郭", "马", "罗"};
constexpr const char *GivenNames[] = {"逍遥", "无忌", "青云", "子墨", "长风", "紫萱", "灵儿", "天行", "若水",
	"凌霄", "玄机", "问天", "清风", "明月", "惊鸿", "飞雪"};

// The made-up role of rank `rank`: the higher, the more cards, the higher
// their level and the closer to a card's full strength (from a third at the
// bottom, which a new role's one card beats).
WorldRole MakeUpRole(uint32_t uin, uint32_t rank, const std::string &name, const std::vector<uint32_t> &kinds,
	std::mt19937 &random)
{
	// The height runs from 29 at rank 1 to 0 at rank 30, and span is 29, so each formula below
	// hits both its ends exactly. A rank above GeneratedPlayers would wrap the unsigned
	// subtraction.
	const uint32_t height = GeneratedPlayers - rank;
	const uint32_t span = GeneratedPlayers - 1;
	// Rank 1 gets level 40, 5 cards and 100 percent; rank 30 gets level 1, 1 card and 30 percent.
	// Rank 15 has height 15 and gets level 21, 3 cards and 66 percent, as the divisions round
	// down. Multiplying before dividing keeps the steps between ranks.
	const uint32_t level = 1 + height * 39 / span;
	const uint32_t count = 1 + height * 4 / span;
	const uint32_t percent = 30 + height * 70 / span;
	WorldRole role;
	role.uin = uin;
	role.base.set_name(name);
	role.base.set_level(level);
	// With no card kinds configured the role keeps an empty card list, and the modulo by zero
	// below is never reached.
	for(uint32_t k = 0; k < count && !kinds.empty(); ++k)
	{
		Common::StCardInfo card = RoleItems::NewCard(k + 1, kinds[random() % kinds.size()], level, k + 1);
		// Scaling can round a small value to 0 (3 * 30 / 100), so hit points are held at 1 or
		// more; attack and defence may drop to 0.
		card.set_hp(std::max<uint32_t>(1, card.hp() * percent / 100));
		card.set_atk(card.atk() * percent / 100);
		card.set_def(card.def() * percent / 100);
		// Worked out again from the scaled values, since the card was created at full strength.
		card.set_fighting(LocalGameWorld::Fighting(card.hp(), card.atk(), card.def(), card.gas()));
		role.cards.push_back(card);
	}
	// Must follow the loop, so that the role's strength counts the cards just added.
	RoleItems::UpdateFighting(role);
	return role;
}

// A made-up name no role of the world has yet: one already taken gets a
// number after it.
std::string FreeName(const LocalGameWorld &world, std::mt19937 &random, uint32_t rank)
{
	// Two numbers are drawn whether or not the name turns out to be taken, so names already in the
	// world do not shift the random sequence for the cards and roles that follow.
	const std::string drawn = std::string(FamilyNames[random() % std::size(FamilyNames)]) +
		GivenNames[random() % std::size(GivenNames)];
	std::string name = drawn;
	// For rank 3 the suffixes tried are 3, 33, 63 and so on. Ranks 1 to 30 differ modulo 30, so
	// two ranks that draw the same name never try the same number.
	for(uint32_t k = rank; world.IsNameTaken(name); k += GeneratedPlayers)
		name = drawn + std::to_string(k);
	return name;
}

// The ladder, made on first use: its roles come from the world's seed alone,
// so every run with one seed meets the same players whatever was asked before.
ArenaLadder &Ladder(LocalGameWorld &world)
{
	ArenaLadder &ladder = world.Parts().Get<ArenaLadder>();
	if(ladder.built)
		return ladder;
	// The ladder is filled once per world; later calls return it as it stands, with the ranks won
	// and the roles joined since.
	ladder.built = true;
	std::vector<uint32_t> kinds;
	for(const auto &entry : CardsItemConfig::GetInstance()->GetCards())
		kinds.push_back(entry.first);
	std::mt19937 random(world.GetOptions().seed);
	LocalGameWorld::Account &owner = world.AddAccount(LadderAccount, std::string());
	for(uint32_t rank = 1; rank <= GeneratedPlayers; ++rank)
	{
		// The name is drawn in a statement of its own, before the cards, which fixes the order in
		// which the two use the generator.
		const std::string name = FreeName(world, random, rank);
		// Roles are appended in rank order, so index 0 holds rank 1. FindRank and the swap after a
		// win rely on this.
		ladder.byRank.push_back(world.AddRole(owner, MakeUpRole(owner.uin, rank, name, kinds, random)));
	}
	return ladder;
}

// 1-based; 0 when the id is not on the ladder.
uint32_t FindRank(const ArenaLadder &ladder, uint32_t id)
{
	auto found = std::find(ladder.byRank.begin(), ladder.byRank.end(), id);
	return found == ladder.byRank.end() ? 0 : static_cast<uint32_t>(found - ladder.byRank.begin()) + 1;
}

uint32_t RoleIdOf(const WorldRole &role)
{
	return static_cast<uint32_t>(role.base.palyerid());
}

// The role's rank, after joining the ladder below its last rank when it is
// not on it yet and taking today's pay.
uint32_t Settle(LocalGameWorld &world, WorldRole &role)
{
	// The ladder must exist before the role is looked up or appended; the first role to join then
	// gets rank 31, below the 30 made-up ones.
	ArenaLadder &ladder = Ladder(world);
	const uint32_t id = RoleIdOf(role);
	uint32_t rank = FindRank(ladder, id);
	if(rank == 0)
	{
		ladder.byRank.push_back(id);
		rank = static_cast<uint32_t>(ladder.byRank.size());
	}
	ArenaState &state = role.parts.Get<ArenaState>();
	// Lower numbers are better, and 0 means no rank yet, so it needs its own test: no real rank is
	// below 0.
	if(state.bestRank == 0 || rank < state.bestRank)
		state.bestRank = rank;
	const int today = LocalGameWorld::Today();
	if(state.paidDay != today)
	{
		// The day is marked before the pay is looked up, so a rank without pay also uses up its
		// day and climbing later the same day earns nothing extra. The rank paid for is the one
		// held before any challenge in this request.
		state.paidDay = today;
		const std::optional<int32_t> pay = XianZhanConfig::GetInstance()->DailyScore(rank);
		if(pay && *pay > 0)
			state.score = LocalGameWorld::SaturatingAdd(state.score, static_cast<uint32_t>(*pay));
	}
	return rank;
}

// The day's challenges left, free and bought.
uint32_t DayChallengesLeft(const ArenaState &state)
{
	const int today = LocalGameWorld::Today();
	const uint32_t allowed = LocalGameWorld::SaturatingAdd(FreeChallenges, state.purchases.On(today));
	// Capping the used count at the allowance keeps the unsigned result from wrapping. With 2
	// bought, 7 are allowed; after 6 fights 1 is left, and after 7 or more none.
	return allowed - std::min(allowed, state.challenges.On(today));
}

// The day's challenges, then one for each arena token held: a challenge past
// the day's spends a token, as the shop and the token's text promise.
uint32_t ChallengesLeft(const WorldRole &role, const ArenaState *state)
{
	// A role without arena state has the free challenges untouched. With 1 challenge left today
	// and 3 tokens held the result is 4.
	return LocalGameWorld::SaturatingAdd(state ? DayChallengesLeft(*state) : FreeChallenges,
		RoleItems::ItemsHeld(role, BagLogic::ArenaToken));
}

// The rank is passed in rather than looked up, because Challenge fills its reply before the ladder
// is swapped.
Common::StArena ArenaOf(const WorldRole &role, uint32_t rank)
{
	// Find leaves a role without arena state as it is, which a const role requires; the score then
	// reads 0.
	const ArenaState *state = role.parts.Find<ArenaState>();
	Common::StArena arena;
	arena.set_score(state ? state->score : 0);
	arena.set_rank(rank);
	arena.set_limit(ChallengesLeft(role, state));
	return arena;
}

WorldReply ArenaList(LocalGameWorld &world, WorldRole &role, const Common::MsgArenaListReq &)
{
	const uint32_t rank = Settle(world, role);
	const ArenaLadder &ladder = Ladder(world);
	const ArenaState &state = role.parts.Get<ArenaState>();
	Common::MsgArenaRsp reply;
	*reply.mutable_arena() = ArenaOf(role, rank);
	// The test comes before the subtraction so that it cannot wrap: rank 3 shows ranks 1 to 5, and
	// rank 31, last of 31, shows 26 to 31.
	const uint32_t first = rank > ShownAbove ? rank - ShownAbove : 1;
	const uint32_t last = std::min<uint32_t>(static_cast<uint32_t>(ladder.byRank.size()), rank + ShownBelow);
	for(uint32_t shown = first; shown <= last; ++shown)
	{
		const uint32_t id = ladder.byRank[shown - 1];
		const WorldRole *player = world.FindRole(id);
		if(!player)
			continue;
		const std::vector<Common::StCardInfo> lineup = PlayerFight::Lineup(*player);
		Common::StArenaUser &row = *reply.add_arenaitem();
		row.set_roleid(id);
		row.set_rank(shown);
		row.set_level(player->base.level());
		row.set_cardid(lineup.empty() ? 0 : lineup.front().cardid());
		row.set_name(player->base.name());
		row.set_issee(1);
		// Only players ranked above can be challenged, the same rule Challenge enforces with
		// NotAbove.
		row.set_isatt(shown < rank ? 1 : 0);
		// Revenge is offered only while that player still stands above; the entry itself stays
		// until the role beats them.
		row.set_isbck(shown < rank && state.revenge.count(id) ? 1 : 0);
		row.set_desc(std::to_string(player->base.fighting()));
	}
	return WorldReply::Of(Common::MSG_ARENA_LIST_RSP, std::move(reply));
}

WorldReply Challenge(LocalGameWorld &world, WorldRole &role, const Common::MsgArenaChallengeReq &request)
{
	const uint32_t rank = Settle(world, role);
	ArenaLadder &ladder = Ladder(world);
	ArenaState &state = role.parts.Get<ArenaState>();
	Common::MsgArenaChallengeRsp reply;
	// The client's list may be stale, so the rank is looked up again and compared with the one it
	// sent. An id not on the ladder gives 0, which is tested by itself so that a request with rank
	// 0 cannot match it.
	const uint32_t theirRank = FindRank(ladder, request.roleid());
	if(ChallengesLeft(role, &state) == 0)
		reply.set_rcode(NoChallengeLeft);
	else if(theirRank == 0 || theirRank != request.rank())
		reply.set_rcode(RankChanged);
	else if(theirRank >= rank)
		reply.set_rcode(NotAbove);
	// These refusals go out as an ordinary reply with the current arena figures, so the client can
	// correct its view; no challenge has been spent yet.
	if(reply.rcode() != 0)
	{
		*reply.mutable_arena() = ArenaOf(role, rank);
		return WorldReply::Of(Common::MSG_ARENA_CHALLENGE_RSP, std::move(reply));
	}

	std::vector<Common::StCardInfo> own = PlayerFight::Lineup(role);
	// Both line-ups are checked before a challenge is taken, so a fight that cannot start costs
	// nothing.
	if(own.empty())
		return LocalGameWorld::ErrorReply(NoFormationError);
	WorldRole *opponent = world.FindRole(request.roleid());
	std::vector<Common::StCardInfo> theirs = opponent ? PlayerFight::Lineup(*opponent) : std::vector<Common::StCardInfo>();
	if(theirs.empty())
		return LocalGameWorld::ErrorReply(OpponentLineupError);

	// Every fight uses a challenge, won or lost: the day's first, then a token.
	if(DayChallengesLeft(state) > 0)
		state.challenges.Add(LocalGameWorld::Today());
	else
		RoleItems::TakeItems(role, BagLogic::ArenaToken, 1);
	const PlayerFight::Result result = PlayerFight::Fight(world, std::move(own), std::move(theirs));
	const bool won = result.fight.won;
	// At rank 31, beating rank 28 gives 28, and the opponent drops to 31. A loss leaves both ranks
	// alone.
	const uint32_t newRank = won ? theirRank : rank;
	if(won)
	{
		state.score = LocalGameWorld::SaturatingAdd(state.score, WinScore);
		// Settle has already made bestRank non-zero; with a 0 here the minimum would stay 0.
		state.bestRank = std::min(state.bestRank, newRank);
		// The win settles the role's own score with this opponent, while the opponent gains a
		// revenge entry further down.
		state.revenge.erase(request.roleid());
	}
	reply.set_rcode(0);
	PlayerFight::Fill(reply, result);
	*reply.mutable_arena() = ArenaOf(role, newRank);
	// A reply too large for a frame is refused and the role's changes go with
	// it; the ladder's, the world's own, must go too, so they come last.
	if(reply.ByteSizeLong() > NetFrame::MaxReplyPayload)
		return LocalGameWorld::ErrorReply(LocalGameWorld::ReplyTooLargeError);
	if(won)
	{
		// Both ranks are still valid indexes, as nothing has changed the ladder since they were
		// read. Only the two fighters trade places; the ranks between them stay put.
		std::swap(ladder.byRank[rank - 1], ladder.byRank[theirRank - 1]);
		opponent->parts.Get<ArenaState>().revenge.insert(RoleIdOf(role));
	}
	return WorldReply::Of(Common::MSG_ARENA_CHALLENGE_RSP, std::move(reply));
}

WorldReply Score(LocalGameWorld &world, WorldRole &role, const Common::MsgArenaScoreReq &request)
{
	// Tested before Settle, so a malformed request neither joins the ladder nor collects the day's
	// pay.
	if(request.optype() != Refresh && request.optype() != BuyChallenge)
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	const uint32_t rank = Settle(world, role);
	if(request.optype() == BuyChallenge)
	{
		ArenaState &state = role.parts.Get<ArenaState>();
		const int today = LocalGameWorld::Today();
		// The limit is tested before money is spent, and the purchase is counted only once the
		// payment succeeds.
		if(state.purchases.On(today) >= PurchasesPerDay)
			return LocalGameWorld::ErrorReply(PurchaseLimitError);
		if(!RoleItems::Spend(role, RoleItems::Balance::Money, ChallengePrice))
			return LocalGameWorld::ErrorReply(MoneyShortError);
		state.purchases.Add(today);
	}
	Common::MsgArenaScoreRsp reply;
	*reply.mutable_arena() = ArenaOf(role, rank);
	return WorldReply::Of(Common::MSG_ARENA_SCORE_RSP, std::move(reply));
}

bool IsRankReward(const Rewardlist &row)
{
	return row.type == Rewardlist::RankReward;
}

bool Reached(const ArenaState &state, const Rewardlist &row)
{
	// A row asks for its rank or better: a best rank of 8 meets a row of 10 but not one of 5. The
	// best rank counts, so a reward stays open after the role is pushed down. The row.rank > 0
	// test also keeps a negative value from becoming huge in the cast.
	return state.bestRank != 0 && row.rank > 0 && state.bestRank <= static_cast<uint32_t>(row.rank);
}

WorldReply Rewards(LocalGameWorld &world, WorldRole &role, const Common::MsgArenaRewardReq &)
{
	// Called for its effects, not its result: it may raise bestRank, which decides the rewards
	// listed.
	Settle(world, role);
	const ArenaState &state = role.parts.Get<ArenaState>();
	Common::MsgArenaRewardRsp reply;
	// The rank rewards the role may claim or has claimed; exchanges are always offered.
	for(const auto &entry : XianZhanConfig::GetInstance()->GetRewards())
		if(IsRankReward(entry.second) && Reached(state, entry.second))
		{
			Common::StReward &reward = *reply.add_rewards();
			reward.set_id(entry.first);
			reward.set_state(state.claimed.count(entry.first) ? 1 : 0);
		}
	return WorldReply::Of(Common::MSG_ARENA_REWARD_RSP, std::move(reply));
}

WorldReply TakeReward(LocalGameWorld &world, WorldRole &role, const Common::MsgArenaGetRewardReq &request)
{
	Settle(world, role);
	const auto &rows = XianZhanConfig::GetInstance()->GetRewards();
	auto found = rows.find(request.rewardid());
	// Rows without a positive item id and amount are turned away here, so the casts to unsigned
	// below cannot wrap.
	if(found == rows.end() || found->second.reward_id <= 0 || found->second.reward_num <= 0)
		return LocalGameWorld::ErrorReply(NoRewardError);
	const Rewardlist &row = found->second;
	// A claim names a rank reward and an exchange anything else.
	if(request.optype() != (IsRankReward(row) ? ClaimReward : ExchangeScore))
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);

	ArenaState &state = role.parts.Get<ArenaState>();
	Common::MsgArenaGetRewardRsp reply;
	// Sent even when 0: the client reads no outcome into a reply without it.
	reply.set_rcode(0);
	if(IsRankReward(row))
	{
		if(!Reached(state, row))
			return LocalGameWorld::ErrorReply(RankNotReachedError);
		// The insert both tests and records the claim: it fails when the id is already in the set,
		// and then no item is given.
		if(!state.claimed.insert(request.rewardid()).second)
			reply.set_rcode(AlreadyClaimed);
	}
	else if(!LocalGameWorld::Spend(state.score, static_cast<uint32_t>(std::max(0, row.score))))
		reply.set_rcode(ScoreShort);
	// Reached with 0 only when the claim was new or the score was paid, so the item is handed over
	// once per claim or payment.
	if(reply.rcode() == 0)
	{
		const uint32_t count = static_cast<uint32_t>(row.reward_num);
		Common::StItemObj &item = *reply.add_items();
		item = RoleItems::AddItems(role, static_cast<uint32_t>(row.reward_id), count);
		// The reply states the amount granted by this reward, whatever number the returned item
		// carried.
		item.set_num(count);
	}
	return WorldReply::Of(Common::MSG_ARENA_GET_REWARD_RSP, std::move(reply));
}

WorldReply ViewLineup(LocalGameWorld &world, const WorldRole &, const Common::MsgSocialViewSquadReq &request)
{
	Common::MsgSocialViewSquadRsp reply;
	const WorldRole *player = world.FindRole(request.roleid());
	// An unknown id is answered with a res in the normal reply, not with an error number.
	if(!player)
	{
		reply.set_res(CannotSee);
		return WorldReply::Of(Common::MSG_SOCIAL_VIEW_SQUAD_RSP, std::move(reply));
	}
	const std::vector<Common::StCardInfo> lineup = PlayerFight::Lineup(*player);
	reply.set_res(0);
	for(const Common::StCardInfo &card : lineup)
		*reply.add_cardlist() = card;
	reply.set_fight(player->base.fighting());
	reply.set_uid(request.roleid());
	return WorldReply::Of(Common::MSG_SOCIAL_VIEW_SQUAD_RSP, std::move(reply));
}

WorldReply Rankings(LocalGameWorld &world, const WorldRole &, const Common::ViewRankReq &request)
{
	// The lower bound keeps page - 1 from going below 0, and the upper one limits the list to the
	// 100 strongest roles.
	if(request.page() < 1 || request.page() > LastRankPage)
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	// The arena's made-up players stand among the roles.
	Ladder(world);
	std::vector<const WorldRole *> ranked = world.Roles();
	// The strongest first; equals by level, then by who came first.
	std::stable_sort(ranked.begin(), ranked.end(), [](const WorldRole *a, const WorldRole *b) {
		// Strength is compared first and level only on a tie. Equal in both, roles keep the order
		// Roles() gave them, which is why the sort must be stable.
		if(a->base.fighting() != b->base.fighting())
			return a->base.fighting() > b->base.fighting();
		return a->base.level() > b->base.level();
	});
	Common::ViewRankRsp reply;
	// Page 3 starts at index 10 and covers 10 to 14. A page past the last role gives an empty
	// list, not an error.
	const size_t first = static_cast<size_t>(request.page() - 1) * RanksPerPage;
	for(size_t k = first; k < ranked.size() && k < first + RanksPerPage; ++k)
	{
		Common::StRankInfo &row = *reply.add_ranks();
		row.set_rname(ranked[k]->base.name());
		row.set_rid(RoleIdOf(*ranked[k]));
		row.set_level(ranked[k]->base.level());
		row.set_fighting(ranked[k]->base.fighting());
	}
	return WorldReply::Of(Common::MSG_VIEWRANKRSP, std::move(reply));
}

} // namespace

void Register(CommandTable &table)
{
	// Handlers that change the caller's role go through OnRole; the two that take it as const go
	// through OnRoleRead.
	table.OnRole<Common::MsgArenaListReq>(Common::MSG_ARENA_LIST_REQ, ArenaList);
	table.OnRole<Common::MsgArenaChallengeReq>(Common::MSG_ARENA_CHALLENGE_REQ, Challenge);
	table.OnRole<Common::MsgArenaScoreReq>(Common::MSG_ARENA_SCORE_REQ, Score);
	table.OnRole<Common::MsgArenaRewardReq>(Common::MSG_ARENA_REWARD_REQ, Rewards);
	table.OnRole<Common::MsgArenaGetRewardReq>(Common::MSG_ARENA_GET_REWARD_REQ, TakeReward);
	table.OnRoleRead<Common::MsgSocialViewSquadReq>(Common::MSG_SOCIAL_VIEW_SQUAD_REQ, ViewLineup);
	table.OnRoleRead<Common::ViewRankReq>(Common::MSG_VIEWRANKREQ, Rankings);
	// These are the arena's own error numbers returned by the handlers above; the others they
	// return belong to LocalGameWorld.
	table.Refuses({MoneyShortError, PurchaseLimitError, NoFormationError, OpponentLineupError, NoRewardError,
		RankNotReachedError});
}

} // namespace ArenaCommands
