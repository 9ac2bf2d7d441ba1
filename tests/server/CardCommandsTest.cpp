/*
 * Exercises the card commands by sending protocol requests to a local game world and comparing the
 * replies with the role's stored state. Helpers build and send one request each, while tests set
 * level, money or souls directly on the role to reach a situation quickly. Refusals come in two
 * forms: a result code inside a normal reply, read from the reply itself, and an error number,
 * read through ErrorOf. Time is a fixed clock that moves only when a test calls At, so countdowns
 * can be checked to the second. Requests act for whichever role the current session belongs to,
 * while role() looks up the one created in SetUp.
 */
#include "server/CardCommands.h"

#include "server/LoginCommands.h"
#include "tests/server/WorldFixture.h"

#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/SkillConfig.h"
#include "server/RoleItems.h"
#include "engine/platform/LocalClock.h"

#include <algorithm>
#include <set>

namespace {

using CardCommands::CardsState;

// A new role in the game on the local world, arranging and recruiting cards.
class CardCommandsTest : public WorldFixture
{
protected:
	// The clock is fixed before the player is created, so whatever the server times for this role
	// counts from Start. Entering the game must succeed because the card commands are refused
	// without a session.
	void SetUp() override
	{
		WorldFixture::SetUp();
		At(0);
		roleId = NewPlayer("hero", "Hero", 2001);
		ASSERT_EQ(Enter(roleId).retcode(), 0u);
	}

	// The clock is a shared instance that outlives the test, so a fixed time left in place would
	// carry over into later tests.
	void TearDown() override
	{
		eng::LocalClock::getInstance().reset();
		WorldFixture::TearDown();
	}

	// The server's clock, `seconds` after a fixed start.
	static void At(int64_t seconds) { eng::LocalClock::getInstance().setFixedTime(Start + seconds); }

	// Looks the role up anew on each call and dereferences the result, so roleId must name an
	// existing role. It stays the SetUp role even when a test switches the session.
	LocalGameWorld::Role &role() { return *world.FindRole(roleId); }

	Common::MsgCardBagRsp Bag()
	{
		Common::MsgCardBagReq request;
		// With this value the reply lists formation and reserve cards together, which the tests
		// rely on when they compare whole arrangements.
		request.set_bagtype(3);
		return Send<Common::MsgCardBagRsp>(Common::MSG_VIEW_CARDBAG_REQ, request, Common::MSG_VIEW_CARDBAG_RSP);
	}

	// Built apart from Replace so that tests expecting an error can pass the same request to
	// ErrorOf. The card is named by its idx within the role, not by its card kind.
	static Common::MsgReplaceCardReq Move(uint32_t place, uint32_t idx)
	{
		Common::MsgReplaceCardReq request;
		request.set_place(place);
		request.set_descardid(idx);
		return request;
	}

	Common::MsgReplaceCardRsp Replace(uint32_t place, uint32_t idx)
	{
		return Send<Common::MsgReplaceCardRsp>(Common::MSG_REPLACE_CARD_REQ, Move(place, idx),
			Common::MSG_REPLACE_CARD_RSP);
	}

	// Seconds left until the next free draw of each of the three kinds; 0 means a draw is free
	// now.
	Common::MsgViewRecruitRsp Countdowns()
	{
		return Send<Common::MsgViewRecruitRsp>(Common::MSG_VIEW_RECRUIT_REQ, Common::MsgViewRecruitReq(),
			Common::MSG_VIEW_RECRUIT_RSP);
	}

	// Static so that a lambda without captures can build draws for another client too.
	static Common::MsgGetRecruitReq DrawOf(uint32_t kind)
	{
		Common::MsgGetRecruitReq request;
		request.set_type(kind);
		return request;
	}

	Common::MsgGetRecruitRsp Draw(uint32_t kind)
	{
		return Send<Common::MsgGetRecruitRsp>(Common::MSG_GET_RECRUIT_REQ, DrawOf(kind), Common::MSG_GET_RECRUIT_RSP);
	}

	// idx -> place of every card the bag reply lists.
	static std::map<uint32_t, uint32_t> Places(const Common::MsgCardBagRsp &bag)
	{
		// Keyed by idx, so the comparison does not depend on the order of the reply; an idx listed
		// twice would leave one entry with the later place.
		std::map<uint32_t, uint32_t> places;
		for(const Common::StCardInfo &card : bag.cards())
			places[card.idx()] = card.place();
		return places;
	}

	// Reads the stored card, not a reply. The card must be held, since FindCard gives null for an
	// unknown idx.
	uint32_t FightingOf(uint32_t idx) { return CardCommands::FindCard(role(), idx)->fighting(); }

	// The collection's screens, each request for card `idx`.
	template <class Req>
	static Req ForCard(uint32_t idx)
	{
		// Fits any request message that has a cardidx field, which takes the idx within the role.
		Req request;
		request.set_cardidx(idx);
		return request;
	}
	Common::MsgUpStageCardRsp Advance(uint32_t idx)
	{
		return Send<Common::MsgUpStageCardRsp>(Common::MSG_UPSTAGE_CARD_REQ, ForCard<Common::MsgUpStageCardReq>(idx),
			Common::MSG_UPSTAGE_CARD_RSP);
	}
	Common::MsgViewExpandCardRsp Details(uint32_t idx)
	{
		return Send<Common::MsgViewExpandCardRsp>(Common::MSG_VIM_EXPANDCARD_REQ,
			ForCard<Common::MsgViewExpandCardReq>(idx), Common::MSG_VIM_EXPANDCARD_RSP);
	}
	Common::MsgRandomSkillRsp ReRoll(uint32_t idx)
	{
		return Send<Common::MsgRandomSkillRsp>(Common::MSG_RANDMOM_SKILL_REQ, ForCard<Common::MsgRandomSkillReq>(idx),
			Common::MSG_RANDMOM_SKILL_RSP);
	}
	// An optype of 1 keeps the waiting skill and 2 discards it; other values are refused as a bad
	// request.
	static Common::MsgOkCanelSkillReq Decision(uint32_t idx, uint32_t optype)
	{
		Common::MsgOkCanelSkillReq request = ForCard<Common::MsgOkCanelSkillReq>(idx);
		request.set_optype(optype);
		return request;
	}
	Common::MsgOkCanelSkillRsp Decide(uint32_t idx, uint32_t optype)
	{
		return Send<Common::MsgOkCanelSkillRsp>(Common::MSG_OKCANEL_SKILL_REQ, Decision(idx, optype),
			Common::MSG_OKCANEL_SKILL_RSP);
	}
	// Here the number is a card kind such as 1004, unlike the idx the other collection requests
	// take.
	static Common::MsgSoulConvertReq ConversionOf(uint32_t kind)
	{
		Common::MsgSoulConvertReq request;
		request.set_soulid(kind);
		return request;
	}
	Common::MsgSoulConvertRsp Convert(uint32_t kind)
	{
		return Send<Common::MsgSoulConvertRsp>(Common::MSG_SOULCONVERT_REQ, ConversionOf(kind),
			Common::MSG_SOULCONVERT_RSP);
	}
	Common::MsgFenjieRsp Resolve(uint32_t idx)
	{
		return Send<Common::MsgFenjieRsp>(Common::MSG_FENJIECARDREQ, ForCard<Common::MsgFenjieReq>(idx),
			Common::MSG_FENJIECARDRSP);
	}

	// The role's overall soul points, a balance apart from the stacks per card kind that SoulsOf
	// reads.
	uint32_t Souls() { return role().base.sounum(); }
	uint32_t Money() { return role().base.money(); }
	// Card `idx` at `level`, its numbers grown to it.
	Common::StCardInfo &AtLevel(uint32_t idx, uint32_t level)
	{
		// The returned reference points into the role's card list, so it holds only until a card
		// is added or removed. Copy the result to keep the numbers from before a command.
		Common::StCardInfo &card = *CardCommands::FindCard(role(), idx);
		card.set_level(level);
		RoleItems::GrowCard(role(), card);
		return card;
	}

	// A whole number of days, 1728000000 seconds; At(600) therefore sets the clock to 1728000600.
	static constexpr int64_t Start = 20000LL * 86400;
	uint32_t roleId = 0;
};

} // namespace

// The reply must list the profession's card first and then the reserve in the order of
// StartingReserve, with isbag 1 for a card in the formation and 2 for one in reserve.
TEST_F(CardCommandsTest, ANewRoleHoldsItsCardInPlaceOneAndAReserveWithEveryDrawFree)
{
	const Common::MsgCardBagRsp bag = Bag();
	const std::vector<uint32_t> &reserve = LoginCommands::StartingReserve();
	// Asserted, not just expected, because the loop below indexes the reply by the reserve's size.
	ASSERT_EQ(bag.cards_size(), static_cast<int>(1 + reserve.size()));
	EXPECT_EQ(bag.cards(0).cardid(), 2001u);
	EXPECT_EQ(bag.cards(0).place(), 1u);
	EXPECT_EQ(bag.cards(0).isbag(), 1u);
	for(size_t i = 0; i < reserve.size(); ++i)
	{
		const Common::StCardInfo &card = bag.cards(static_cast<int>(i + 1));
		EXPECT_EQ(card.cardid(), reserve[i]);
		EXPECT_EQ(card.place(), 0u);
		EXPECT_EQ(card.isbag(), 2u);
	}

	const Common::MsgViewSoulistRsp souls = Send<Common::MsgViewSoulistRsp>(Common::MSG_VIEW_SOULlIST_REQ,
		Common::MsgViewSoulistReq(), Common::MSG_VIEW_SOULlIST_RSP);
	EXPECT_EQ(souls.soullist_size(), 0);
	const Common::MsgViewRecruitRsp countdowns = Countdowns();
	EXPECT_EQ(countdowns.cdtime1(), 0u);
	EXPECT_EQ(countdowns.cdtime2(), 0u);
	EXPECT_EQ(countdowns.cdtime3(), 0u);
}

TEST_F(CardCommandsTest, MovesTradePlacesAndRecomputeThePower)
{
	role().base.set_level(6);
	// Cards 1 (place 1), 2, 3 and 4 (reserve); places 1 and 2 are open at level 6, place 3 not yet.
	struct Case
	{
		uint32_t place, idx;
		std::map<uint32_t, uint32_t> places;
		const char *why;
	};
	// The cases build on one another: each starts from the arrangement the one before left, so
	// their order matters. Moving card 2 to place 2 empties place 1, which card 3 then takes, and
	// only then are there two formation cards to swap.
	const Case cases[] = {
		{1, 2, {{1, 0}, {2, 1}, {3, 0}, {4, 0}}, "a reserve card takes a held place, whose card goes to reserve"},
		{2, 2, {{1, 0}, {2, 2}, {3, 0}, {4, 0}}, "a formation card moves to an empty place"},
		{1, 3, {{1, 0}, {2, 2}, {3, 1}, {4, 0}}, "a reserve card takes an empty place"},
		{2, 3, {{1, 0}, {2, 1}, {3, 2}, {4, 0}}, "two formation cards swap"},
		{2, 3, {{1, 0}, {2, 1}, {3, 2}, {4, 0}}, "the card on the place chosen again"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		const Common::MsgReplaceCardRsp moved = Replace(c.place, c.idx);
		EXPECT_EQ(moved.rcode(), 0u);
		EXPECT_EQ(Places(Bag()), c.places) << "kept in the role";
		// The power is the sum over placed cards only. After the second case card 2 stands alone,
		// so the total equals its fighting value and the three reserve cards add nothing.
		uint32_t fighting = 0;
		for(const auto &card : c.places)
			if(card.second != 0)
				fighting += FightingOf(card.first);
		EXPECT_EQ(moved.fighting(), fighting);
		EXPECT_EQ(role().base.fighting(), fighting);
		// The isbag flag must follow the place on every stored card, including the one that was
		// pushed out.
		for(const Common::StCardInfo &card : role().cards)
			EXPECT_EQ(card.isbag(), card.place() != 0 ? 1u : 2u) << card.idx();
	}
}

TEST_F(CardCommandsTest, RefusedMovesChangeNothing)
{
	struct Case
	{
		uint32_t level, place, idx;
		uint32_t error;
		const char *why;
	};
	// Level 20 in the last three cases keeps a locked place from being the reason, so the place
	// range and the card lookup are what refuse them.
	const Case cases[] = {
		{1, 2, 2, CardCommands::PlaceLockedError, "place 2 opens at level 2"},
		{6, 3, 2, CardCommands::PlaceLockedError, "place 3 one level short"},
		{20, 0, 2, LocalGameWorld::BadRequestError, "no place 0"},
		{20, 6, 2, LocalGameWorld::BadRequestError, "five places"},
		{20, 1, 99, CardCommands::NoSuchCardError, "a card the role does not hold"},
	};
	// One snapshot serves all the cases, because a refused move must leave the arrangement and the
	// power as they were.
	const std::map<uint32_t, uint32_t> before = Places(Bag());
	const uint32_t fighting = role().base.fighting();
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		role().base.set_level(c.level);
		const Common::MsgReplaceCardReq request = Move(c.place, c.idx);
		EXPECT_EQ(ErrorOf(Common::MSG_REPLACE_CARD_REQ, &request), c.error);
		EXPECT_EQ(Places(Bag()), before);
		EXPECT_EQ(role().base.fighting(), fighting);
	}
	EXPECT_FALSE(log.contains("not one of the world's numbers"));
}

TEST_F(CardCommandsTest, AFreeDrawStartsItsCountdownAndTheNextIsPaidUntilItRunsOut)
{
	const uint32_t money = role().base.money();
	const size_t cards = role().cards.size();
	// The clock stands at 0, so this free draw of kind 1 starts a full countdown of 600 seconds,
	// while the other two kinds stay free.
	const Common::MsgGetRecruitRsp free = Draw(1);
	ASSERT_EQ(free.res(), CardCommands::DrawDone);
	EXPECT_EQ(free.money(), money) << "the first draw of a kind is free";
	EXPECT_EQ(free.cdtime1(), 600u);
	EXPECT_EQ(free.cdtime2(), 0u);
	EXPECT_EQ(free.cdtime3(), 0u);

	At(100);
	EXPECT_EQ(Countdowns().cdtime1(), 500u) << "on the server's clock";
	const Common::MsgGetRecruitRsp paid = Draw(1);
	ASSERT_EQ(paid.res(), CardCommands::DrawDone);
	EXPECT_EQ(paid.money(), money - 10);
	EXPECT_EQ(role().base.money(), money - 10);
	EXPECT_EQ(paid.cdtime1(), 500u) << "a paid draw leaves the countdown";

	// Each draw gave one card or one stack of souls, kept in the role.
	size_t drawnCards = 0;
	uint32_t drawnSouls = 0;
	// A reply carries either a card or a stack of souls, and which one depends on the draw, so
	// both outcomes are counted and the totals checked afterwards.
	for(const Common::MsgGetRecruitRsp &reply : {free, paid})
		if(reply.has_cardinfo())
		{
			++drawnCards;
			EXPECT_NE(CardCommands::FindCard(role(), reply.cardinfo().idx()), nullptr);
			EXPECT_EQ(reply.cardinfo().place(), 0u) << "into the reserve";
			EXPECT_EQ(reply.num(), 0u);
		}
		else
		{
			EXPECT_GE(reply.num(), 2u);
			EXPECT_LE(reply.num(), 5u);
			// At least, not exactly, because both draws may give souls of the same kind and add up
			// in one stack.
			EXPECT_GE(CardCommands::SoulsOf(role(), reply.soulid()), reply.num());
			drawnSouls += reply.num();
		}
	EXPECT_EQ(role().cards.size(), cards + drawnCards);
	EXPECT_EQ(role().base.sounum(), drawnSouls) << "souls count as soul points too";

	// Exactly 600 seconds after the free draw the countdown is over. Had the paid draw at 100
	// restarted it, 100 seconds would still be left here.
	At(600);
	EXPECT_EQ(Countdowns().cdtime1(), 0u);
	EXPECT_EQ(Draw(1).money(), money - 10) << "free again once the countdown ran out";
}

TEST_F(CardCommandsTest, APaidDrawIsRefusedWithoutTheCurrency)
{
	// Uses up the free draw of kind 3, so that the next ones have to be paid.
	ASSERT_EQ(Draw(3).res(), CardCommands::DrawDone);
	const size_t cards = role().cards.size();
	const uint32_t souls = role().base.sounum();
	const uint32_t left = Countdowns().cdtime3();
	// One short of the price of 300, the closest refusal possible. The reply still reports the
	// money and the running countdown, unchanged.
	role().base.set_money(299);

	const Common::MsgGetRecruitRsp refused = Draw(3);
	EXPECT_EQ(refused.res(), CardCommands::DrawMoneyShort);
	EXPECT_EQ(refused.money(), 299u);
	EXPECT_FALSE(refused.has_cardinfo());
	EXPECT_EQ(refused.num(), 0u);
	EXPECT_EQ(refused.cdtime3(), left);
	EXPECT_EQ(role().base.money(), 299u);
	EXPECT_EQ(role().cards.size(), cards);
	EXPECT_EQ(role().base.sounum(), souls);

	role().base.set_money(300);
	EXPECT_EQ(Draw(3).money(), 0u) << "charged once, down to exactly zero";

	// The numbers just outside the valid kinds 1 to 3 are errors, not a result code in a reply.
	for(uint32_t kind : {0u, 4u})
	{
		const Common::MsgGetRecruitReq request = DrawOf(kind);
		EXPECT_EQ(ErrorOf(Common::MSG_GET_RECRUIT_REQ, &request), LocalGameWorld::BadRequestError) << kind;
	}
}

TEST_F(CardCommandsTest, EveryCountdownEndsWithinADayAsTheClientShowsThem)
{
	for(uint32_t kind = 1; kind <= CardCommands::DrawKinds; ++kind)
	{
		SCOPED_TRACE(kind);
		const Common::MsgGetRecruitRsp drawn = Draw(kind);
		// The three countdowns sit in the order of the kinds, so kind 1 is at index 0. The clock
		// does not move, so the value just after the free draw is the full length.
		const uint32_t left[] = {drawn.cdtime1(), drawn.cdtime2(), drawn.cdtime3()};
		EXPECT_EQ(left[kind - 1], CardCommands::DrawKindOf(kind)->freeEvery);
		EXPECT_LT(left[kind - 1], 86400u);
	}
}

TEST_F(CardCommandsTest, EachKindDrawsFromItsQualitiesOfTheSoulTable)
{
	// Enough for the paid draws: the clock stands still, so only the first of each kind's 60 draws
	// is free.
	role().base.set_money(1000000);
	const CardsItemConfig &table = *CardsItemConfig::GetInstance();
	for(uint32_t kind = 1; kind <= CardCommands::DrawKinds; ++kind)
	{
		SCOPED_TRACE(kind);
		const CardCommands::DrawKind &rules = *CardCommands::DrawKindOf(kind);
		int cards = 0;
		for(int i = 0; i < 60; ++i)
		{
			const Common::MsgGetRecruitRsp drawn = Draw(kind);
			ASSERT_EQ(drawn.res(), CardCommands::DrawDone);
			// A soul reply names the card kind its souls belong to, so both outcomes can be
			// checked against the same tables.
			const uint32_t cardId = drawn.has_cardinfo() ? drawn.cardinfo().cardid() : drawn.soulid();
			bool inSoulTable = false;
			for(const auto &soul : table.GetSouls())
				inSoulTable = inSoulTable || soul.second.card_id == cardId;
			EXPECT_TRUE(inSoulTable) << cardId;
			const uint32_t quality = table.FindCards(cardId).quality;
			EXPECT_GE(quality, rules.minQuality);
			EXPECT_LE(quality, rules.maxQuality);
			if(drawn.has_cardinfo())
				++cards;
			else
			{
				EXPECT_GE(drawn.num(), rules.minSouls);
				EXPECT_LE(drawn.num(), rules.maxSouls);
			}
		}
		// A chance of 100 must give a card on all 60 draws; with a lower one both cards and souls
		// have to turn up among them.
		if(rules.cardChance == 100)
			EXPECT_EQ(cards, 60);
		else
		{
			EXPECT_GT(cards, 0);
			EXPECT_LT(cards, 60);
		}
	}
}

TEST_F(CardCommandsTest, TheSameSeedDrawsTheSameAndAnotherDrawsOtherwise)
{
	// Joins the raw replies into one string, so a difference in any field of any draw shows. All
	// three kinds are included, with kind 1 repeated.
	auto draws = [](OtherWorldClient &client) {
		std::string all;
		for(uint32_t kind : {1u, 2u, 3u, 1u, 1u, 1u})
			all += client.Send(Common::MSG_GET_RECRUIT_REQ, DrawOf(kind));
		return all;
	};
	ExpectTheSeedDecides(draws);
}

TEST_F(CardCommandsTest, SoulsOfAKindAddUpAndAreTakenOnlyWhenHeld)
{
	CardCommands::AddSouls(role(), 1004, 3);
	CardCommands::AddSouls(role(), 1004, 4);
	EXPECT_EQ(CardCommands::SoulsOf(role(), 1004), 7u);
	EXPECT_EQ(role().base.sounum(), 7u);
	// Asking for 8 of the 7 held takes nothing at all, not the 7 that are there, and a kind never
	// held is refused the same way.
	EXPECT_FALSE(CardCommands::TakeSouls(role(), 1004, 8));
	EXPECT_FALSE(CardCommands::TakeSouls(role(), 1005, 1));
	EXPECT_EQ(CardCommands::SoulsOf(role(), 1004), 7u);
	EXPECT_TRUE(CardCommands::TakeSouls(role(), 1004, 7));
	EXPECT_EQ(CardCommands::SoulsOf(role(), 1004), 0u);
	EXPECT_EQ(role().parts.Get<CardsState>().souls.count(1004), 0u) << "an empty stack goes";

	// The stack was emptied above, so this fills it to the limit in one step. Adding 5 more would
	// wrap around to 4 if the sum were not held at the maximum.
	CardCommands::AddSouls(role(), 1004, UINT32_MAX);
	CardCommands::AddSouls(role(), 1004, 5);
	EXPECT_EQ(CardCommands::SoulsOf(role(), 1004), UINT32_MAX) << "held at the top";

	CardCommands::AddSouls(role(), 1002, 2);
	const Common::MsgViewSoulistRsp souls = Send<Common::MsgViewSoulistRsp>(Common::MSG_VIEW_SOULlIST_REQ,
		Common::MsgViewSoulistReq(), Common::MSG_VIEW_SOULlIST_RSP);
	// Listed by ascending kind: 1002 comes first although it was added after 1004.
	ASSERT_EQ(souls.soullist_size(), 2);
	EXPECT_EQ(souls.soullist(0).soulid(), 1002u);
	EXPECT_EQ(souls.soullist(0).num(), 2u);
	EXPECT_EQ(souls.soullist(1).soulid(), 1004u);
}

TEST_F(CardCommandsTest, EachRoleArrangesAndRecruitsForItself)
{
	// Entering with the second role replaces the current session, so the first is kept here to
	// switch back to.
	const std::string hero = session;
	ASSERT_EQ(Replace(1, 2).rcode(), 0u);
	ASSERT_EQ(Draw(2).res(), CardCommands::DrawDone);

	const uint32_t uin = Register("villain", Password).uin();
	const uint32_t other = CreateRole(uin, "Villain", 2002).roleid();
	ASSERT_EQ(Enter(other).retcode(), 0u);
	// Card numbers start over for each role: card 1 stands on place 1 here, while the first role
	// has just moved its own card 1 to the reserve.
	EXPECT_EQ(Places(Bag()).at(1), 1u) << "its own formation";
	EXPECT_EQ(Countdowns().cdtime2(), 0u) << "its own countdowns";

	session = hero;
	EXPECT_EQ(Places(Bag()).at(2), 1u);
	EXPECT_GT(Countdowns().cdtime2(), 0u);

	// Without a session no command acts on any role.
	session.clear();
	// If accepted, this move would put card 1 back on place 1, so finding card 2 still there at
	// the end shows that nothing happened.
	const Common::MsgReplaceCardReq move = Move(1, 1);
	const Common::MsgGetRecruitReq draw = DrawOf(1);
	EXPECT_EQ(ErrorOf(Common::MSG_REPLACE_CARD_REQ, &move), LocalGameWorld::NoSessionError);
	EXPECT_EQ(ErrorOf(Common::MSG_GET_RECRUIT_REQ, &draw), LocalGameWorld::NoSessionError);
	EXPECT_EQ(CardCommands::FindCard(role(), 2)->place(), 1u);
}

TEST_F(CardCommandsTest, EveryRefusalHasAText)
{
	const std::vector<uint32_t> &known = LocalGameWorld::ErrorNumbers();
	for(uint32_t error : {CardCommands::PlaceLockedError, CardCommands::NoSuchCardError,
			CardCommands::AdvanceLevelError, CardCommands::NoRolledSkillError, CardCommands::NoSuchSoulError,
			CardCommands::NoSkillsError})
	{
		SCOPED_TRACE(error);
		// FindLang handing back the key itself counts as a missing text. The number must also be
		// in the world's own list of errors.
		const std::string key = std::to_string(error);
		EXPECT_NE(LanguageConfig::GetInstance()->FindLang(key), key) << "the client shows the number itself";
		EXPECT_NE(std::find(known.begin(), known.end(), error), known.end());
	}
}

TEST_F(CardCommandsTest, AdvancementTakesItsStepsSoulsAndGrowsTheCardByItsStage)
{
	// The profession's card: quality 3, in the formation, at level 6.
	const Common::StCardInfo before = AtLevel(1, 6);
	// The level was set directly on the card, so the role's power is recomputed before the command
	// runs.
	RoleItems::UpdateFighting(role());
	const JinjieSoul first = RoleItems::StageOf(3, 1);
	ASSERT_EQ(first.cardstage, 1u);
	// The 5 extra points must be left over, which shows that exactly the step's price was taken.
	RoleItems::Grant(role(), RoleItems::Balance::Souls, first.needSoul + 5);

	const Common::MsgUpStageCardRsp done = Advance(1);
	ASSERT_EQ(done.res(), CardCommands::CollectionDone);
	ASSERT_TRUE(done.has_cardinfo());
	EXPECT_EQ(done.cardinfo().stage(), 1u);
	// Five levels past the first, each adding the stage's additions too: what
	// the client's preview announces.
	EXPECT_EQ(done.cardinfo().atk(), before.atk() + 5 * first.atk_add);
	EXPECT_EQ(done.cardinfo().def(), before.def() + 5 * first.def_add);
	EXPECT_EQ(done.cardinfo().hp(), before.hp() + 5 * first.hp_add);
	EXPECT_EQ(done.cardinfo().gas(), before.gas() + 5 * first.gas_add);
	EXPECT_GT(done.cardinfo().fighting(), before.fighting());
	EXPECT_EQ(done.soulnum(), 5u);
	EXPECT_EQ(Souls(), 5u);
	EXPECT_EQ(done.fighting(), role().base.fighting());
	EXPECT_EQ(CardCommands::FindCard(role(), 1)->stage(), 1u);

	// A level gained later keeps what the stage adds.
	const Common::StCardInfo higher = AtLevel(1, 7);
	EXPECT_EQ(higher.atk(), done.cardinfo().atk() + CardsItemConfig::GetInstance()->FindCards(2001).atk_add +
		first.atk_add);
}

TEST_F(CardCommandsTest, RefusedAdvancementsChangeNothing)
{
	// One card for each refusal: card 1 has the level but not the souls, card 2 at level 4 is too
	// low, and card 3 has no stage left to reach.
	AtLevel(1, 6);
	AtLevel(2, 4);
	Common::StCardInfo &top = AtLevel(3, 9);
	top.set_stage(CardCommands::TopStage);
	// The card's numbers depend on its stage as well, so they are grown again after the stage is
	// set.
	RoleItems::GrowCard(role(), top);
	RoleItems::Grant(role(), RoleItems::Balance::Souls, 3);
	// A full copy; comparing the serialized cards at the end catches a change in any field.
	const std::vector<Common::StCardInfo> cards = role().cards;

	const Common::MsgUpStageCardRsp short_ = Advance(1);
	EXPECT_EQ(short_.res(), CardCommands::CollectionShort);
	EXPECT_FALSE(short_.has_cardinfo());
	EXPECT_EQ(short_.soulnum(), 3u);
	EXPECT_EQ(Advance(3).res(), CardCommands::AdvanceOver) << "no step past the top";
	// Only the first entry names its pair type; the list's type is deduced from it and the second
	// entry follows.
	for(auto [idx, error] : {std::pair{2u, CardCommands::AdvanceLevelError}, {99u, CardCommands::NoSuchCardError}})
	{
		SCOPED_TRACE(idx);
		const Common::MsgUpStageCardReq request = ForCard<Common::MsgUpStageCardReq>(idx);
		EXPECT_EQ(ErrorOf(Common::MSG_UPSTAGE_CARD_REQ, &request), error);
	}
	EXPECT_EQ(Souls(), 3u);
	ASSERT_EQ(role().cards.size(), cards.size());
	for(size_t i = 0; i < cards.size(); ++i)
		EXPECT_EQ(role().cards[i].SerializeAsString(), cards[i].SerializeAsString());
}

TEST_F(CardCommandsTest, ReRollsAreFreeThriceThenCostOneThreeFiveAndDrawFromTheCardsPool)
{
	// Just enough for the first two paid re-rolls: 5 - 1 = 4, then 4 - 3 = 1, which cannot cover
	// the sixth at 5.
	role().base.set_money(5);
	const Common::StCardInfo card = *CardCommands::FindCard(role(), 2);
	const std::vector<Skills> pool = SkillConfig::GetInstance()->ReRollPool(card.race(), card.quality());
	// With a single skill in the pool there might be no other skill to draw, and the check for a
	// new one below would mean nothing.
	ASSERT_GT(pool.size(), 1u);
	// In the details, sumnum is the number of free re-rolls and skillnum the number already made
	// on this card.
	EXPECT_EQ(Details(2).sumnum(), CardCommands::FreeReRolls);
	EXPECT_EQ(Details(2).skillnum(), 0u);
	// Money after each re-roll: three free, then 1, then 3; the sixth (5) is refused.
	const uint32_t after[] = {5, 5, 5, 4, 1};
	for(uint32_t money : after)
	{
		SCOPED_TRACE(money);
		const Common::MsgRandomSkillRsp rolled = ReRoll(2);
		ASSERT_EQ(rolled.res(), CardCommands::CollectionDone);
		EXPECT_EQ(Money(), money);
		// Compared with the skill the card still has, not with the previous roll, because nothing
		// has been kept in between.
		EXPECT_NE(rolled.skillid(), card.giftsskill()) << "always a new skill";
		EXPECT_TRUE(std::any_of(pool.begin(), pool.end(),
			[&rolled](const Skills &skill) { return static_cast<uint32_t>(skill.skill_id) == rolled.skillid(); }))
		    << "on the client's ring";
	}
	// The argument is the number of re-rolls already made, so 5 gives the price of the sixth.
	EXPECT_EQ(CardCommands::ReRollCost(5), 5u);
	const Common::MsgRandomSkillRsp refused = ReRoll(2);
	EXPECT_EQ(refused.res(), CardCommands::CollectionShort);
	EXPECT_FALSE(refused.has_skillid());
	EXPECT_EQ(Money(), 1u);
	EXPECT_EQ(Details(2).skillnum(), 5u) << "a refused one is not counted";
	EXPECT_EQ(Details(3).skillnum(), 0u) << "each card counts its own";
	EXPECT_EQ(CardCommands::FindCard(role(), 2)->giftsskill(), card.giftsskill()) << "nothing kept yet";
}

TEST_F(CardCommandsTest, ADrawnSkillIsKeptOrDiscardedOnce)
{
	const uint32_t own = CardCommands::FindCard(role(), 2)->giftsskill();
	// Reused after the discard and after the keep, because in all three moments no drawn skill is
	// waiting and the answer must be the same.
	const Common::MsgOkCanelSkillReq early = Decision(2, 1);
	EXPECT_EQ(ErrorOf(Common::MSG_OKCANEL_SKILL_REQ, &early), CardCommands::NoRolledSkillError);

	ReRoll(2);
	const Common::MsgOkCanelSkillRsp discarded = Decide(2, 2);
	EXPECT_EQ(discarded.res(), CardCommands::CollectionDone);
	EXPECT_EQ(discarded.optype(), 2u);
	EXPECT_EQ(discarded.cardinfo().giftsskill(), own);
	EXPECT_EQ(CardCommands::FindCard(role(), 2)->giftsskill(), own);
	EXPECT_EQ(ErrorOf(Common::MSG_OKCANEL_SKILL_REQ, &early), CardCommands::NoRolledSkillError) << "nothing waits";

	const uint32_t drawn = ReRoll(2).skillid();
	// Neither the odd optype nor the decision on card 3 may use up the skill waiting on card 2,
	// which is kept further down.
	const Common::MsgOkCanelSkillReq odd = Decision(2, 3);
	EXPECT_EQ(ErrorOf(Common::MSG_OKCANEL_SKILL_REQ, &odd), LocalGameWorld::BadRequestError);
	const Common::MsgOkCanelSkillReq other = Decision(3, 1);
	EXPECT_EQ(ErrorOf(Common::MSG_OKCANEL_SKILL_REQ, &other), CardCommands::NoRolledSkillError)
	    << "another card's roll is its own";
	const Common::MsgOkCanelSkillRsp kept = Decide(2, 1);
	EXPECT_EQ(kept.res(), CardCommands::CollectionDone);
	EXPECT_EQ(kept.optype(), 1u);
	EXPECT_EQ(kept.skillid(), drawn);
	EXPECT_EQ(kept.cardinfo().giftsskill(), drawn);
	EXPECT_EQ(CardCommands::FindCard(role(), 2)->giftsskill(), drawn);
	EXPECT_EQ(ErrorOf(Common::MSG_OKCANEL_SKILL_REQ, &early), CardCommands::NoRolledSkillError) << "kept once";
}

TEST_F(CardCommandsTest, SoulPointsConvertIntoACardKindNotHeld)
{
	const CardsItem kind = CardsItemConfig::GetInstance()->FindCards(1004);
	const SoulItem soul = CardsItemConfig::GetInstance()->FindSouls(1004);
	ASSERT_EQ(soul.card_id, 1004u);
	// One point short of the price, so that granting a single point later reaches it exactly and
	// leaves 0.
	RoleItems::Grant(role(), RoleItems::Balance::Souls, soul.unreal_num - 1);
	const size_t held = role().cards.size();

	const Common::MsgSoulConvertRsp short_ = Convert(1004);
	EXPECT_EQ(short_.res(), CardCommands::CollectionShort);
	EXPECT_EQ(short_.sounum(), soul.unreal_num - 1);
	EXPECT_EQ(Convert(1003).res(), CardCommands::ConvertHeld) << "held in reserve as card 2";
	EXPECT_EQ(role().cards.size(), held);

	RoleItems::Grant(role(), RoleItems::Balance::Souls, 1);
	const Common::MsgSoulConvertRsp done = Convert(1004);
	ASSERT_EQ(done.res(), CardCommands::CollectionDone);
	EXPECT_EQ(done.cardinfo().cardid(), 1004u);
	EXPECT_EQ(done.cardinfo().level(), kind.card_lv);
	EXPECT_EQ(done.cardinfo().place(), 0u);
	EXPECT_EQ(done.sounum(), 0u);
	EXPECT_EQ(Souls(), 0u);
	EXPECT_EQ(role().cards.size(), held + 1);
	// The full price is granted again so that holding the card is the only reason left to refuse;
	// the points are still there at the end.
	RoleItems::Grant(role(), RoleItems::Balance::Souls, soul.unreal_num);
	EXPECT_EQ(Convert(1004).res(), CardCommands::ConvertHeld) << "once";

	const Common::MsgSoulConvertReq unknown = ConversionOf(99999);
	EXPECT_EQ(ErrorOf(Common::MSG_SOULCONVERT_REQ, &unknown), CardCommands::NoSuchSoulError);
	EXPECT_EQ(Souls(), soul.unreal_num);
}

TEST_F(CardCommandsTest, OnlyAReserveCardWearingNothingResolvesIntoSoulsOfItsKind)
{
	// Card 2 (kind 1003) wears a piece; card 4 (kind 1001, quality 1) has
	// advanced two stages.
	CardCommands::FindCard(role(), 2)->mutable_weapon()->set_uid(77);
	// Refers to the stored card and must not be used once Resolve(4) has removed it.
	Common::StCardInfo &advanced = *CardCommands::FindCard(role(), 4);
	advanced.set_stage(2);
	// Resolving returns half of what the card stands for: the price of its kind plus the souls of
	// both stages it advanced. The division is whole, so a total of 25 would give 12.
	const uint32_t spent = CardsItemConfig::GetInstance()->FindSouls(1001).unreal_num +
		RoleItems::StageOf(1, 1).needSoul + RoleItems::StageOf(1, 2).needSoul;
	EXPECT_EQ(CardCommands::ResolveSouls(advanced), spent / 2);

	EXPECT_EQ(Resolve(1).ret(), CardCommands::ResolveInFormation);
	EXPECT_EQ(Resolve(2).ret(), CardCommands::ResolveWearing);
	const Common::MsgFenjieReq unknown = ForCard<Common::MsgFenjieReq>(99);
	EXPECT_EQ(ErrorOf(Common::MSG_FENJIECARDREQ, &unknown), CardCommands::NoSuchCardError);
	EXPECT_EQ(role().cards.size(), 4u);
	EXPECT_EQ(Souls(), 0u);

	// Leaves a drawn skill waiting on card 4, so the card is resolved with a decision still open.
	ReRoll(4);
	const Common::MsgFenjieRsp resolved = Resolve(4);
	EXPECT_EQ(resolved.ret(), CardCommands::CollectionDone);
	// The reply gives the role's soul points after the gain, which equals the gain here only
	// because the balance was 0. The same amount also goes onto the stack of kind 1001.
	EXPECT_EQ(resolved.soulnum(), spent / 2);
	EXPECT_EQ(Souls(), spent / 2);
	EXPECT_EQ(CardCommands::SoulsOf(role(), 1001), spent / 2);
	EXPECT_EQ(CardCommands::FindCard(role(), 4), nullptr);
	const Common::MsgRandomSkillReq again = ForCard<Common::MsgRandomSkillReq>(4);
	EXPECT_EQ(ErrorOf(Common::MSG_RANDMOM_SKILL_REQ, &again), CardCommands::NoSuchCardError);
	// The second resolve adds to the first, so the expected balance is the earlier gain plus what
	// a fresh card with idx 3 is worth.
	EXPECT_EQ(Resolve(3).soulnum(), spent / 2 + CardCommands::ResolveSouls(RoleItems::NewCard(3, 1002, 1, 0)));
}
