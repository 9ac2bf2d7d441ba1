/*
 * Sends arena, ranking and lineup requests to a game world running in the test process, then
 * checks both the replies and the roles stored behind them. The fixture's `session` decides who is
 * acting, so tests with several players switch it before sending. The hero starts from a fixed
 * point: day 2 at noon, rank 31 below thirty made-up players, 500 score once it first reaches the
 * arena. Refusals come in two forms: an outcome code inside the normal reply, read with `rcode()`,
 * or the common error reply, read through `Refusal`.
 */
#include "Classes/core/BagLogic.h"
#include "server/ArenaCommands.h"

#include "server/PlayerFight.h"
#include "server/RoleItems.h"
#include "tests/server/WorldFixture.h"

#include "engine/platform/LocalClock.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

using namespace ArenaCommands;

// The first role joins the ladder right below the made-up players.
constexpr uint32_t FirstJoined = GeneratedPlayers + 1;

// Roles in the game on the local world, each with its own session, in the arena.
class ArenaCommandsTest : public WorldFixture
{
protected:
	// Keeps the session that entering the game gave this role, so a test can return to the player
	// later without signing in again.
	struct Player
	{
		uint32_t role = 0;
		std::string session;
	};

	void SetUp() override
	{
		WorldFixture::SetUp();
		// The day has to be fixed before the first arena request, since that request pays the
		// day's score and begins the day's count of challenges. Tests that move to day 3 rely on
		// having started here.
		On(2);
		hero = Join("hero", "Hero", 2001);
	}

	void TearDown() override
	{
		// The clock is one instance shared by the whole process, so a time left fixed would carry
		// over into the tests that run next.
		eng::LocalClock::getInstance().reset();
		WorldFixture::TearDown();
	}

	// The local clock at noon of day `day`.
	static void On(int day)
	{
		eng::LocalClock::getInstance().setUtcOffset(0);
		// With an offset of 0 the local day is the plain UTC day. `On(2)` gives 20002 * 86400 +
		// 43200 = 1728216000, and noon keeps the time well away from either midnight.
		eng::LocalClock::getInstance().setFixedTime(20000LL * 86400 + day * 86400 + 12 * 3600);
	}

	// A new account and role in the game; its session is the fixture's from now on.
	Player Join(const std::string &account, const std::string &name, uint32_t cardId)
	{
		Player player;
		player.role = NewPlayer(account, name, cardId);
		// EXPECT rather than ASSERT, because a function that returns a value cannot use the fatal
		// form. A failed entry is recorded and the caller still gets a player back.
		EXPECT_EQ(Enter(player.role).retcode(), 0u);
		player.session = session;
		return player;
	}

	// Swaps the session string and sends nothing, so the world sees the next request as coming
	// from this player.
	void As(const Player &player) { session = player.session; }
	// Reaches into the world's own record, so writes through this reference take effect for the
	// next request. The role must exist, because the lookup result is dereferenced without a
	// check.
	LocalGameWorld::Role &role(const Player &player) { return *world.FindRole(player.role); }

	// The role's one card, far stronger or far weaker than any it meets.
	void Make(const Player &player, uint32_t hp, uint32_t atk)
	{
		Common::StCardInfo &card = role(player).cards.at(0);
		card.set_hp(hp);
		card.set_atk(atk);
		card.set_def(10);
		// The stored fighting number is worked out from hp, attack and defence, so it is set again
		// after they change. The role's total follows from it, and the rankings sort by such
		// numbers: leaving it stale would put a strengthened role in the wrong place.
		card.set_fighting(LocalGameWorld::Fighting(hp, atk, 10, card.gas()));
		RoleItems::UpdateFighting(role(player));
	}

	Common::MsgArenaRsp List()
	{
		Common::MsgArenaListReq request;
		// The hero's id is sent whoever is acting. The answer follows the session all the same: in
		// the revenge test the rival sends this request and gets its own rank back.
		request.set_roleid(hero.role);
		return Send<Common::MsgArenaRsp>(Common::MSG_ARENA_LIST_REQ, request, Common::MSG_ARENA_LIST_RSP);
	}

	static Common::MsgArenaChallengeReq ChallengeOf(uint32_t roleId, uint32_t rank)
	{
		Common::MsgArenaChallengeReq request;
		request.set_roleid(roleId);
		request.set_rank(rank);
		request.set_optype(1);
		return request;
	}

	Common::MsgArenaChallengeRsp Challenge(uint32_t roleId, uint32_t rank)
	{
		return Send<Common::MsgArenaChallengeRsp>(Common::MSG_ARENA_CHALLENGE_REQ, ChallengeOf(roleId, rank),
			Common::MSG_ARENA_CHALLENGE_RSP);
	}

	// The player standing at `rank` in the role's list; null when not shown.
	static const Common::StArenaUser *At(const Common::MsgArenaRsp &list, uint32_t rank)
	{
		// The pointer returned leads into `list`, so the reply must be held in a variable for as
		// long as the row is used. Passing a temporary reply would compile and leave the pointer
		// dangling.
		for(const Common::StArenaUser &row : list.arenaitem())
			if(row.rank() == rank)
				return &row;
		return nullptr;
	}

	// Challenges the player right above, as the panel's button does.
	Common::MsgArenaChallengeRsp ChallengeAbove()
	{
		const Common::MsgArenaRsp list = List();
		// Needs a role that is not at the top: at rank 1 this would look for rank 0 and find no
		// row.
		const Common::StArenaUser *above = At(list, list.arena().rank() - 1);
		EXPECT_TRUE(above);
		// An empty reply reads as `rcode()` 0, the same as success. The EXPECT above is what marks
		// the test failed when there was nobody to challenge.
		return above ? Challenge(above->roleid(), above->rank()) : Common::MsgArenaChallengeRsp();
	}

	Common::MsgArenaScoreReq ScoreOf(uint32_t optype) const
	{
		// Type 0 reads the current state, type 1 buys a challenge, and the buying test shows that
		// type 2 is refused as a bad request.
		Common::MsgArenaScoreReq request;
		request.set_roleid(hero.role);
		request.set_optype(optype);
		return request;
	}

	Common::MsgArenaScoreRsp Score(uint32_t optype)
	{
		return Send<Common::MsgArenaScoreRsp>(Common::MSG_ARENA_SCORE_REQ, ScoreOf(optype), Common::MSG_ARENA_SCORE_RSP);
	}

	Common::MsgArenaRewardRsp Rewards()
	{
		// The request carries no role id at all, so the session alone tells the world whose
		// rewards to list.
		return Send<Common::MsgArenaRewardRsp>(Common::MSG_ARENA_REWARD_REQ, Common::MsgArenaRewardReq(),
			Common::MSG_ARENA_REWARD_RSP);
	}

	static Common::MsgArenaGetRewardReq TakeOf(uint32_t optype, uint32_t id)
	{
		// Type 1 claims a reward for a rank reached and type 2 exchanges score for one. Both draw
		// on one range of ids, so the type has to match the kind of reward the id stands for.
		Common::MsgArenaGetRewardReq request;
		request.set_optype(optype);
		request.set_rewardid(id);
		return request;
	}

	Common::MsgArenaGetRewardRsp Take(uint32_t optype, uint32_t id)
	{
		return Send<Common::MsgArenaGetRewardRsp>(Common::MSG_ARENA_GET_REWARD_REQ, TakeOf(optype, id),
			Common::MSG_ARENA_GET_REWARD_RSP);
	}

	Common::MsgSocialViewSquadRsp View(uint32_t roleId)
	{
		Common::MsgSocialViewSquadReq request;
		request.set_roleid(roleId);
		return Send<Common::MsgSocialViewSquadRsp>(Common::MSG_SOCIAL_VIEW_SQUAD_REQ, request,
			Common::MSG_SOCIAL_VIEW_SQUAD_RSP);
	}

	static Common::ViewRankReq PageOf(uint32_t page)
	{
		Common::ViewRankReq request;
		request.set_page(page);
		return request;
	}

	Common::ViewRankRsp Ranks(uint32_t page)
	{
		return Send<Common::ViewRankRsp>(Common::MSG_VIEWRANKREQ, PageOf(page), Common::MSG_VIEWRANKRSP);
	}

	// The error number of the common error reply to `request`.
	uint32_t Refusal(int cmd, const google::protobuf::Message &request) { return ErrorOf(cmd, &request); }

	uint32_t Held(const Player &player, uint32_t itemId)
	{
		// Counts from the stored role instead of a reply, which lets a test catch a reply that
		// promises items the role did not get. An item the role lacks counts as 0.
		for(const Common::StItemObj &item : role(player).items)
			if(item.id() == itemId)
				return item.num();
		return 0;
	}

	Player hero;
};

TEST_F(ArenaCommandsTest, ANewRoleJoinsBelowTheMadeUpLadderAndSeesTheRanksAboveIt)
{
	const Common::MsgArenaRsp list = List();
	EXPECT_EQ(list.arena().rank(), FirstJoined);
	EXPECT_EQ(list.arena().limit(), FreeChallenges);
	// The day's pay of the band 11 to 100.
	EXPECT_EQ(list.arena().score(), 500u);

	// The role's own row is listed along with the ones above it, hence the extra one.
	ASSERT_EQ(list.arenaitem_size(), int(ShownAbove + 1));
	// Walks the ranks directly above the role, ending at 30. These are the ones it may challenge,
	// so they carry `isatt` 1, while none has beaten it yet and `isbck` stays 0.
	for(uint32_t rank = FirstJoined - ShownAbove; rank < FirstJoined; ++rank)
	{
		SCOPED_TRACE(rank);
		const Common::StArenaUser *row = At(list, rank);
		ASSERT_TRUE(row);
		EXPECT_EQ(row->isatt(), 1u);
		EXPECT_EQ(row->isbck(), 0u);
		EXPECT_FALSE(row->name().empty());
		EXPECT_NE(row->cardid(), 0u);
		EXPECT_LE(row->level(), 10u);
	}
	const Common::StArenaUser *own = At(list, FirstJoined);
	ASSERT_TRUE(own);
	EXPECT_EQ(own->roleid(), hero.role);
	EXPECT_EQ(own->name(), "hero");
	EXPECT_EQ(own->isatt(), 0u);

	// A second visit keeps the rank and pays nothing more today.
	const Common::MsgArenaRsp again = List();
	// The score is paid once a day, on the first visit. Paying on each list request would show
	// 1000 here.
	EXPECT_EQ(again.arena().rank(), FirstJoined);
	EXPECT_EQ(again.arena().score(), 500u);
}

// Three worlds are compared: two with the same seed, one of which first answers extra random
// requests, and one with another seed. Equal ladders in the first two mean the ladder does not
// depend on what was drawn earlier.
TEST_F(ArenaCommandsTest, TheMadeUpLadderFollowsTheSeedAlone)
{
	// What a new role of `other` sees of the ladder, after other requests
	// that draw on the world's random source when `busy`.
	auto seen = [](LocalGameWorld &other, bool busy) {
		std::vector<std::string> tokens;
		// Plays the client's part for a world outside the fixture: whenever a reply brings a
		// session, it replaces the token sent with the following requests.
		auto handle = [&](int cmd, const google::protobuf::Message &request) {
			WorldReply reply = other.Handle(cmd, &request, tokens);
			if(!reply.session.empty())
				tokens = {reply.session};
			return reply;
		};
		Common::MsgRegisterAccount account;
		account.set_accountid("walker");
		account.set_hashedpwd(Password);
		handle(Common::MSG_REGISTER_ACCOUNT, account);
		// These name requests move the world's random source on before the ladder is first needed.
		// A ladder built from that same source would then come out different.
		for(int k = 0; busy && k < 3; ++k)
			handle(Common::MSG_USER_RAND_NAME_REQ, Common::MsgUserRandNameReq());
		Common::MsgUserCreateReq create;
		create.set_uin(other.FindAccount("walker")->uin);
		create.set_rname("Walker");
		create.set_cardid(2001);
		handle(Common::MSG_USER_CREATE_REQ, create);
		Common::MsgUserLoginReq enter;
		enter.set_roleid(other.FindAccount("walker")->roles.at(0));
		handle(Common::MSG_USER_LOGIN_REQ, enter);
		WorldReply list = handle(Common::MSG_ARENA_LIST_REQ, Common::MsgArenaListReq());
		std::vector<std::string> shown;
		// Casting to a reference throws if the world answered with some other message, so an error
		// reply cannot pass for an empty list.
		for(const Common::StArenaUser &row : dynamic_cast<const Common::MsgArenaRsp &>(*list.body).arenaitem())
			shown.push_back(row.name() + "/" + std::to_string(row.level()) + "/" + row.desc());
		return shown;
	};
	LocalGameWorld quiet;
	LocalGameWorld busy;
	LocalGameWorld::Options options;
	options.seed = 99;
	LocalGameWorld reseeded(options);
	const std::vector<std::string> first = seen(quiet, false);
	// Fixes the length first, because two empty lists would also compare equal and prove nothing.
	ASSERT_EQ(first.size(), ShownAbove + 1);
	EXPECT_EQ(seen(busy, true), first);
	// Shows that the comparison can tell ladders apart; without it a ladder that ignored the seed
	// would pass as well.
	EXPECT_NE(seen(reseeded, false), first);
}

TEST_F(ArenaCommandsTest, AWonChallengeTakesTheRankAboveAndItsScore)
{
	Make(hero, 50000, 5000);
	const Common::MsgArenaRsp before = List();
	// The id is taken before the fight, since winning swaps the two ranks and this player is
	// looked for again at rank 31 afterwards.
	const uint32_t beaten = At(before, FirstJoined - 1)->roleid();

	const Common::MsgArenaChallengeRsp fought = Challenge(beaten, FirstJoined - 1);
	// Asks for presence as well as value, because an unset `rcode` also reads as 0.
	ASSERT_TRUE(fought.has_rcode()) << "the client needs the outcome said";
	ASSERT_EQ(fought.rcode(), 0u);
	EXPECT_GT(fought.result(), 0u);
	EXPECT_EQ(fought.arena().rank(), FirstJoined - 1);
	// 500 is the pay for joining in this band, and the win adds its own score on top.
	EXPECT_EQ(fought.arena().score(), 500 + WinScore);
	EXPECT_EQ(fought.arena().limit(), FreeChallenges - 1);
	// The report names the two sides' cards, which never share an idx.
	ASSERT_EQ(fought.mycards_size(), 1);
	ASSERT_GT(fought.dstcards_size(), 0);
	std::set<uint32_t> idx;
	// A failed insert means that two cards share an idx. The filled set then serves to check that
	// the attackers in the report belong to one of the two sides.
	for(const auto *side : {&fought.mycards(), &fought.dstcards()})
		for(const Common::StCardInfo &card : *side)
			EXPECT_TRUE(idx.insert(card.idx()).second) << card.idx();
	ASSERT_GT(fought.proc().rounds_size(), 0);
	for(const Common::StFightRound &round : fought.proc().rounds())
		for(const Common::StFightAttack &attack : round.attacks())
			EXPECT_TRUE(idx.count(attack.attacker())) << attack.attacker();

	// The beaten player now stands right below.
	const Common::MsgArenaRsp after = List();
	EXPECT_EQ(after.arena().rank(), FirstJoined - 1);
	ASSERT_TRUE(At(after, FirstJoined));
	// The ranks are exchanged rather than shifted: the winner goes from 31 to 30 and the loser
	// from 30 to 31.
	EXPECT_EQ(At(after, FirstJoined)->roleid(), beaten);
	EXPECT_EQ(At(after, FirstJoined)->isatt(), 0u);
}

TEST_F(ArenaCommandsTest, ALostChallengeUsesAChallengeAndChangesNoRank)
{
	// One point of hp and attack makes the loss certain enough to test for, whatever the random
	// course of the fight.
	Make(hero, 1, 1);
	const Common::MsgArenaChallengeRsp fought = ChallengeAbove();
	ASSERT_EQ(fought.rcode(), 0u);
	EXPECT_EQ(fought.result(), 0u);
	EXPECT_EQ(fought.arena().rank(), FirstJoined);
	EXPECT_EQ(fought.arena().score(), 500u);
	EXPECT_EQ(fought.arena().limit(), FreeChallenges - 1);
}

// Covers three reasons for turning a challenge down: the target has moved, the target is not above
// the role, and the role has nobody to send. The first two answer in the challenge reply, the last
// with the common error.
TEST_F(ArenaCommandsTest, AChallengeIsRefusedWhenTheLadderIsNotAsTheClientSawIt)
{
	Make(hero, 50000, 5000);
	const Common::MsgArenaRsp list = List();
	const uint32_t above = At(list, FirstJoined - 1)->roleid();
	// The named rank must be the one the target holds now, which is checked apart from whether
	// that rank lies above the challenger's own. Naming itself at its true rank 31 passes the
	// first check and fails the second.
	struct Case
	{
		const char *what;
		uint32_t roleId;
		uint32_t rank;
		uint32_t rcode;
	} cases[] = {
		{"a rank the player no longer holds", above, FirstJoined - 2, RankChanged},
		{"nobody on the ladder", 4242, 1, RankChanged},
		{"the role itself", hero.role, FirstJoined, NotAbove},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		const Common::MsgArenaChallengeRsp reply = Challenge(c.roleId, c.rank);
		EXPECT_EQ(reply.rcode(), c.rcode);
		EXPECT_EQ(reply.mycards_size(), 0);
		// A refusal still reports the arena state, so the client can redraw the count, which must
		// be untouched.
		EXPECT_EQ(reply.arena().limit(), FreeChallenges);
	}

	// A player below cannot be challenged either: win once, then aim down.
	ASSERT_EQ(Challenge(above, FirstJoined - 1).rcode(), 0u);
	const Common::MsgArenaRsp moved = List();
	const Common::StArenaUser *below = At(moved, FirstJoined);
	ASSERT_TRUE(below);
	// After the win the hero holds rank 30, so the player at 31 is correctly named and still
	// refused for standing below.
	EXPECT_EQ(Challenge(below->roleid(), FirstJoined).rcode(), NotAbove);

	// Without a formation there is no fight, and no challenge is used.
	role(hero).cards.at(0).set_place(0);
	const Common::StArenaUser *next = At(moved, FirstJoined - 2);
	EXPECT_EQ(Refusal(Common::MSG_ARENA_CHALLENGE_REQ, ChallengeOf(next->roleid(), next->rank())), NoFormationError);
	// One challenge is missing for the fight that was won; the two refusals after it took nothing.
	EXPECT_EQ(List().arena().limit(), FreeChallenges - 1);
}

TEST_F(ArenaCommandsTest, ChallengesRunOutForTheDayAndComeBackTheNext)
{
	Make(hero, 1, 1);
	// Losing keeps the hero at rank 31, so the same player above can be challenged again and the
	// count is the one thing that changes.
	for(uint32_t k = 0; k < FreeChallenges; ++k)
		ASSERT_EQ(ChallengeAbove().rcode(), 0u) << k;
	const Common::MsgArenaChallengeRsp refused = ChallengeAbove();
	EXPECT_EQ(refused.rcode(), NoChallengeLeft);
	EXPECT_EQ(refused.arena().limit(), 0u);

	// Moving the clock is enough: the count is renewed when the next request arrives, with no step
	// for the world to run at midnight.
	On(3);
	const Common::MsgArenaRsp nextDay = List();
	EXPECT_EQ(nextDay.arena().limit(), FreeChallenges);
	// The new day pays the band's score again.
	EXPECT_EQ(nextDay.arena().score(), 1000u);
	EXPECT_EQ(ChallengeAbove().rcode(), 0u);
}

TEST_F(ArenaCommandsTest, ArenaTokensGiveChallengesPastTheDaysAndGoOneAFight)
{
	Make(hero, 1, 1);
	RoleItems::AddItems(role(hero), BagLogic::ArenaToken, 2);
	EXPECT_EQ(List().arena().limit(), FreeChallenges + 2) << "the tokens count as challenges";

	// The day's challenges go first and leave the tokens alone.
	for(uint32_t k = 0; k < FreeChallenges; ++k)
		ASSERT_EQ(ChallengeAbove().rcode(), 0u) << k;
	// Compares with the stored item count, because the limit in the reply adds free challenges and
	// tokens together and would not show which of them was used.
	EXPECT_EQ(Held(hero, BagLogic::ArenaToken), 2u);

	// Then each fight spends one token, won or lost, and none is left to spend.
	const Common::MsgArenaChallengeRsp first = ChallengeAbove();
	ASSERT_EQ(first.rcode(), 0u);
	// No free challenge is left, so the limit of 1 is the single remaining token.
	EXPECT_EQ(first.arena().limit(), 1u);
	EXPECT_EQ(Held(hero, BagLogic::ArenaToken), 1u);
	ASSERT_EQ(ChallengeAbove().rcode(), 0u);
	EXPECT_EQ(Held(hero, BagLogic::ArenaToken), 0u);
	const Common::MsgArenaChallengeRsp refused = ChallengeAbove();
	EXPECT_EQ(refused.rcode(), NoChallengeLeft);
	EXPECT_EQ(refused.arena().limit(), 0u);
}

TEST_F(ArenaCommandsTest, BuyingAChallengeChargesItsPriceOnceAndNeverBelowZero)
{
	const uint32_t money = RoleItems::Held(role(hero), RoleItems::Balance::Money);
	const Common::MsgArenaScoreRsp bought = Score(1);
	EXPECT_EQ(bought.arena().limit(), FreeChallenges + 1);
	EXPECT_EQ(RoleItems::Held(role(hero), RoleItems::Balance::Money), money - ChallengePrice);

	// A refresh charges nothing and changes nothing.
	const Common::MsgArenaScoreRsp refreshed = Score(0);
	EXPECT_EQ(refreshed.arena().limit(), FreeChallenges + 1);
	EXPECT_EQ(RoleItems::Held(role(hero), RoleItems::Balance::Money), money - ChallengePrice);

	// Short of the price: refused, with nothing taken and nothing given.
	role(hero).base.set_money(ChallengePrice - 1);
	// One below the price is the closest amount that must fail. The stored balance is unsigned, so
	// a charge made anyway would wrap to a huge number instead of going negative.
	EXPECT_EQ(Refusal(Common::MSG_ARENA_SCORE_REQ, ScoreOf(1)), MoneyShortError);
	EXPECT_EQ(RoleItems::Held(role(hero), RoleItems::Balance::Money), ChallengePrice - 1);
	EXPECT_EQ(Score(0).arena().limit(), FreeChallenges + 1);

	// A day's purchases are bounded.
	role(hero).base.set_money(1000);
	// Starts at 1 because one purchase was made at the top of the test. The attempt refused for
	// lack of money does not count towards the day's bound, or the last round here would fail.
	for(uint32_t k = 1; k < PurchasesPerDay; ++k)
		ASSERT_EQ(Score(1).arena().limit(), FreeChallenges + 1 + k);
	EXPECT_EQ(Refusal(Common::MSG_ARENA_SCORE_REQ, ScoreOf(1)), PurchaseLimitError);
	// One purchase fewer than the bound is subtracted, since the first was paid before the balance
	// was set to 1000. The refused one cost nothing.
	EXPECT_EQ(RoleItems::Held(role(hero), RoleItems::Balance::Money), 1000 - (PurchasesPerDay - 1) * ChallengePrice);
	EXPECT_EQ(Refusal(Common::MSG_ARENA_SCORE_REQ, ScoreOf(2)), LocalGameWorld::BadRequestError);
}

TEST_F(ArenaCommandsTest, RankRewardsAreListedOnceReachedAndClaimedOnce)
{
	// Rank 31 has reached the rewards for the first fifty and more.
	const Common::MsgArenaRewardRsp listed = Rewards();
	std::map<uint32_t, uint32_t> states;
	for(const Common::StReward &reward : listed.rewards())
		states[reward.id()] = reward.state();
	// Comparing whole maps also catches a reward too many, such as number 2, which rank 31 has not
	// reached.
	EXPECT_EQ(states, (std::map<uint32_t, uint32_t>{{3, 0}, {4, 0}, {5, 0}, {6, 0}}));

	// Measured against what the role already holds, so the test does not depend on the items a new
	// role is given.
	const uint32_t pills = Held(hero, 1001);
	const Common::MsgArenaGetRewardRsp claimed = Take(1, 6);
	ASSERT_TRUE(claimed.has_rcode()) << "the client needs the outcome said";
	ASSERT_EQ(claimed.rcode(), 0u);
	ASSERT_EQ(claimed.items_size(), 1);
	EXPECT_EQ(claimed.items(0).id(), 1001u);
	EXPECT_EQ(claimed.items(0).num(), 2u);
	EXPECT_NE(claimed.items(0).uid(), 0u);
	EXPECT_EQ(Held(hero, 1001), pills + 2);

	const Common::MsgArenaGetRewardRsp twice = Take(1, 6);
	// A repeated claim is answered in the reward reply with its own code, unlike the cases below,
	// which get the common error.
	EXPECT_EQ(twice.rcode(), AlreadyClaimed);
	EXPECT_EQ(twice.items_size(), 0);
	EXPECT_EQ(Held(hero, 1001), pills + 2);
	const Common::MsgArenaRewardRsp marked = Rewards();
	for(const Common::StReward &reward : marked.rewards())
		EXPECT_EQ(reward.state(), reward.id() == 6 ? 1u : 0u) << reward.id();

	struct Case
	{
		const char *what;
		uint32_t optype;
		uint32_t id;
		uint32_t error;
	} refused[] = {
		{"a rank not reached", 1, 2, RankNotReachedError},
		{"a rank reward asked as an exchange", 2, 5, LocalGameWorld::BadRequestError},
		{"an exchange asked as a claim", 1, 7, LocalGameWorld::BadRequestError},
		{"no such reward", 1, 99, NoRewardError},
	};
	for(const Case &c : refused)
	{
		SCOPED_TRACE(c.what);
		EXPECT_EQ(Refusal(Common::MSG_ARENA_GET_REWARD_REQ, TakeOf(c.optype, c.id)), c.error);
	}
}

TEST_F(ArenaCommandsTest, AnExchangeSpendsScoreOnlyWhileItLasts)
{
	// 500 score: the exchange of 200 twice, then too little for a third.
	const uint32_t pills = Held(hero, 1001);
	// The stored score goes 500, 300, 100. The third try needs 200 and finds 100, so it is refused
	// and the 100 stays.
	for(uint32_t k = 1; k <= 2; ++k)
	{
		const Common::MsgArenaGetRewardRsp exchanged = Take(2, 8);
		ASSERT_EQ(exchanged.rcode(), 0u);
		ASSERT_EQ(exchanged.items_size(), 1);
		EXPECT_EQ(exchanged.items(0).num(), 1u);
		EXPECT_EQ(Held(hero, 1001), pills + k);
		EXPECT_EQ(Score(0).arena().score(), 500u - 200 * k);
	}

	const Common::MsgArenaGetRewardRsp short_ = Take(2, 8);
	EXPECT_EQ(short_.rcode(), ScoreShort);
	EXPECT_EQ(short_.items_size(), 0);
	EXPECT_EQ(Held(hero, 1001), pills + 2);
	EXPECT_EQ(Score(0).arena().score(), 100u);
	// Exchanges are repeatable while the score lasts.
	EXPECT_EQ(Take(2, 7).rcode(), 0u);
	// The 100 left pays for exchange 7 exactly, which shows that a price equal to the score is
	// accepted.
	EXPECT_EQ(Score(0).arena().score(), 0u);
}

TEST_F(ArenaCommandsTest, ABeatenRoleIsOfferedRevengeUntilItTakesIt)
{
	// Joining leaves the rival's session active, so the hero has to be selected again before it
	// acts.
	const Player rival = Join("rival", "Rival", 2002);
	Make(hero, 1, 1);
	Make(rival, 50000, 5000);
	// The order of the two first visits sets the ranks: the hero takes 31 and the rival 32, which
	// puts the hero within the rival's reach.
	As(hero);
	List();
	As(rival);
	ASSERT_EQ(List().arena().rank(), FirstJoined + 1);

	// The rival beats the hero and takes its rank.
	ASSERT_EQ(Challenge(hero.role, FirstJoined).rcode(), 0u);
	As(hero);
	const Common::MsgArenaRsp beaten = List();
	EXPECT_EQ(beaten.arena().rank(), FirstJoined + 1);
	const Common::StArenaUser *above = At(beaten, FirstJoined);
	ASSERT_TRUE(above);
	EXPECT_EQ(above->roleid(), rival.role);
	EXPECT_EQ(above->name(), "rival");
	EXPECT_EQ(above->isbck(), 1u);

	// Revenge taken, the offer goes.
	Make(hero, 50000, 5000);
	// Strengths are swapped so that the second fight goes the other way. The hero is still the one
	// acting.
	Make(rival, 1, 1);
	ASSERT_EQ(Challenge(rival.role, FirstJoined).rcode(), 0u);
	As(rival);
	const Common::MsgArenaRsp back = List();
	EXPECT_EQ(back.arena().rank(), FirstJoined + 1);
	// The offer changes sides: the rival has now been beaten by the hero and is offered revenge in
	// turn, while the hero's own list carries no offer.
	EXPECT_EQ(At(back, FirstJoined)->isbck(), 1u);
	As(hero);
	const Common::MsgArenaRsp avenged = List();
	for(const Common::StArenaUser &row : avenged.arenaitem())
		EXPECT_EQ(row.isbck(), 0u) << row.rank();
}

TEST_F(ArenaCommandsTest, AnyPlayersLineupCanBeViewed)
{
	const Common::MsgArenaRsp list = List();
	const Common::StArenaUser *made = At(list, FirstJoined - 1);
	const Common::MsgSocialViewSquadRsp generated = View(made->roleid());
	EXPECT_EQ(generated.res(), 0u);
	EXPECT_EQ(generated.uid(), made->roleid());
	ASSERT_GT(generated.cardlist_size(), 0);
	EXPECT_EQ(generated.cardlist(0).cardid(), made->cardid());
	// The list carries a player's strength as text in `desc`. It has to agree with the number in
	// the lineup view, which comes from a separate command.
	EXPECT_EQ(std::to_string(generated.fight()), made->desc());

	// A role's formation, each card with the pieces it wears.
	Common::StEquipInfo &weapon = RoleItems::AddPiece(role(hero), 3001);
	// A piece belongs to a card through these two fields; the idx tells apart two cards that share
	// a card id.
	weapon.set_cardid(role(hero).cards.at(0).cardid());
	weapon.set_cardidx(role(hero).cards.at(0).idx());
	// Place 0 keeps this card out of the formation, so the view below must still show a single
	// card.
	RoleItems::AddCard(role(hero), 2002, 1, 0);
	const Common::MsgSocialViewSquadRsp own = View(hero.role);
	EXPECT_EQ(own.res(), 0u);
	ASSERT_EQ(own.cardlist_size(), 1);
	EXPECT_EQ(own.cardlist(0).weapon().id(), 3001u);
	EXPECT_FALSE(own.cardlist(0).has_clothes());
	EXPECT_EQ(own.fight(), role(hero).cards.at(0).fighting());

	// An id that belongs to nobody is answered in the normal reply with `res` 1, not with the
	// common error.
	EXPECT_EQ(View(4242).res(), 1u);

	// The top of the ladder fields five cards at level 40, the bottom one at level 1.
	const std::vector<uint32_t> &ladder = world.Parts().Get<ArenaLadder>().byRank;
	const Common::MsgSocialViewSquadRsp top = View(ladder.at(0));
	ASSERT_EQ(top.cardlist_size(), 5);
	EXPECT_EQ(top.cardlist(4).level(), 40u);
	EXPECT_EQ(top.cardlist(4).place(), 5u);
	// The ladder is counted from 0 here, so rank 30, the last made-up player, is at index 29. The
	// hero comes after it.
	const Common::MsgSocialViewSquadRsp bottom = View(ladder.at(GeneratedPlayers - 1));
	ASSERT_EQ(bottom.cardlist_size(), 1);
	EXPECT_EQ(bottom.cardlist(0).level(), 1u);
	EXPECT_GT(top.fight(), 20 * bottom.fight());
}

TEST_F(ArenaCommandsTest, TheRankingsListEveryRoleByStrengthFiveAPage)
{
	const Player rival = Join("rival", "Rival", 2002);
	Make(rival, 90000, 9000);
	const Player last = Join("last", "Last", 2003);

	// Every page until the first empty one, five rows each but the last.
	std::vector<Common::StRankInfo> rows;
	uint32_t page = 1;
	// The loop also stops at the last page that may be asked for, because a page beyond it gives
	// an error reply instead of an empty list.
	for(; page <= LastRankPage; ++page)
	{
		const Common::ViewRankRsp shown = Ranks(page);
		if(shown.ranks_size() == 0)
			break;
		EXPECT_LE(shown.ranks_size(), int(RanksPerPage));
		rows.insert(rows.end(), shown.ranks().begin(), shown.ranks().end());
	}
	// The made-up players of the arena and the three roles.
	ASSERT_EQ(rows.size(), GeneratedPlayers + 3);
	// Rounds up to whole pages and adds the empty one. With 33 rows at five a page: (33 + 4) / 5 =
	// 7 pages, so the loop stops on page 8.
	EXPECT_EQ(page, (GeneratedPlayers + 3 + RanksPerPage - 1) / RanksPerPage + 1);
	// The rival, strongest of all, heads it; the roles see each other in it.
	EXPECT_EQ(rows[0].rid(), rival.role);
	EXPECT_EQ(rows[0].rname(), "rival");
	EXPECT_EQ(rows[0].fighting(), role(rival).cards.at(0).fighting());
	for(size_t k = 1; k < rows.size(); ++k)
		EXPECT_GE(rows[k - 1].fighting(), rows[k].fighting()) << k;
	// Rows gathered from separate replies could repeat or skip a player where two pages meet.
	// Unique ids together with the row count rule out both.
	std::set<uint32_t> seen;
	for(const Common::StRankInfo &row : rows)
		EXPECT_TRUE(seen.insert(row.rid()).second) << row.rid();
	// The list needs one pointer type for its elements. `rival` and `last` are const and the
	// member `hero` is not, hence `as_const`.
	for(const Player *player : {&std::as_const(hero), &rival, &last})
		EXPECT_TRUE(seen.count(player->role)) << player->role;

	for(uint32_t bad : {0u, LastRankPage + 1})
		EXPECT_EQ(Refusal(Common::MSG_VIEWRANKREQ, PageOf(bad)), LocalGameWorld::BadRequestError) << bad;
}

TEST_F(ArenaCommandsTest, NobodySignsInToTheMadeUpPlayers)
{
	// The ladder and the account that owns its players come into being with the first arena
	// request, so the lookup below needs this one.
	List();
	const LocalGameWorld::Account *owner = world.FindAccount(LadderAccount);
	ASSERT_TRUE(owner);
	EXPECT_EQ(owner->roles.size(), GeneratedPlayers);
	// Tries no digest, the digest of an empty password and that of the password the tests register
	// with.
	for(const std::string &digest : {std::string(), SignInDigest(""), SignInDigest(Password)})
	{
		const Common::MsgAccountLoginRsp refused = SignIn(LadderAccount, digest);
		EXPECT_NE(refused.loginres(), 0u);
		EXPECT_EQ(refused.rolelist_size(), 0);
	}
	// Registering the name makes an account of its own, with none of the ladder's roles.
	ASSERT_EQ(Register(LadderAccount, Password).regres(), 0u);
	const Common::MsgAccountLoginRsp twin = SignIn(LadderAccount, SignInDigest(Password));
	EXPECT_EQ(twin.loginres(), 0u);
	EXPECT_EQ(twin.rolelist_size(), 0);
	// The lookup still finds the owner with its thirty roles, so the registration above neither
	// replaced that account nor took its roles.
	EXPECT_EQ(world.FindAccount(LadderAccount)->roles.size(), GeneratedPlayers);
}

} // namespace
