#include "server/CardCommands.h"

#include "server/LoginCommands.h"
#include "tests/server/WorldFixture.h"

#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/LanguageConfig.h"
#include "engine/platform/LocalClock.h"

#include <algorithm>
#include <set>

namespace {

using CardCommands::CardsState;

// A new role in the game on the local world, arranging and recruiting cards.
class CardCommandsTest : public WorldFixture
{
protected:
	void SetUp() override
	{
		WorldFixture::SetUp();
		At(0);
		roleId = NewPlayer("hero", "Hero", 2001);
		ASSERT_EQ(Enter(roleId).retcode(), 0u);
	}

	void TearDown() override
	{
		eng::LocalClock::getInstance().reset();
		WorldFixture::TearDown();
	}

	// The server's clock, `seconds` after a fixed start.
	static void At(int64_t seconds) { eng::LocalClock::getInstance().setFixedTime(Start + seconds); }

	LocalGameWorld::Role &role() { return *world.FindRole(roleId); }

	Common::MsgCardBagRsp Bag()
	{
		Common::MsgCardBagReq request;
		request.set_bagtype(3);
		return Send<Common::MsgCardBagRsp>(Common::MSG_VIEW_CARDBAG_REQ, request, Common::MSG_VIEW_CARDBAG_RSP);
	}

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

	Common::MsgViewRecruitRsp Countdowns()
	{
		return Send<Common::MsgViewRecruitRsp>(Common::MSG_VIEW_RECRUIT_REQ, Common::MsgViewRecruitReq(),
			Common::MSG_VIEW_RECRUIT_RSP);
	}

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
		std::map<uint32_t, uint32_t> places;
		for(const Common::StCardInfo &card : bag.cards())
			places[card.idx()] = card.place();
		return places;
	}

	uint32_t FightingOf(uint32_t idx) { return CardCommands::FindCard(role(), idx)->fighting(); }

	static constexpr int64_t Start = 20000LL * 86400;
	uint32_t roleId = 0;
};

} // namespace

TEST_F(CardCommandsTest, ANewRoleHoldsItsCardInPlaceOneAndAReserveWithEveryDrawFree)
{
	const Common::MsgCardBagRsp bag = Bag();
	const std::vector<uint32_t> &reserve = LoginCommands::StartingReserve();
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
		uint32_t fighting = 0;
		for(const auto &card : c.places)
			if(card.second != 0)
				fighting += FightingOf(card.first);
		EXPECT_EQ(moved.fighting(), fighting);
		EXPECT_EQ(role().base.fighting(), fighting);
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
	const Case cases[] = {
		{1, 2, 2, CardCommands::PlaceLockedError, "place 2 opens at level 2"},
		{6, 3, 2, CardCommands::PlaceLockedError, "place 3 one level short"},
		{20, 0, 2, LocalGameWorld::BadRequestError, "no place 0"},
		{20, 6, 2, LocalGameWorld::BadRequestError, "five places"},
		{20, 1, 99, CardCommands::NoSuchCardError, "a card the role does not hold"},
	};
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
			EXPECT_GE(CardCommands::SoulsOf(role(), reply.soulid()), reply.num());
			drawnSouls += reply.num();
		}
	EXPECT_EQ(role().cards.size(), cards + drawnCards);
	EXPECT_EQ(role().base.sounum(), drawnSouls) << "souls count as soul points too";

	At(600);
	EXPECT_EQ(Countdowns().cdtime1(), 0u);
	EXPECT_EQ(Draw(1).money(), money - 10) << "free again once the countdown ran out";
}

TEST_F(CardCommandsTest, APaidDrawIsRefusedWithoutTheCurrency)
{
	ASSERT_EQ(Draw(3).res(), CardCommands::DrawDone);
	const size_t cards = role().cards.size();
	const uint32_t souls = role().base.sounum();
	const uint32_t left = Countdowns().cdtime3();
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
		const uint32_t left[] = {drawn.cdtime1(), drawn.cdtime2(), drawn.cdtime3()};
		EXPECT_EQ(left[kind - 1], CardCommands::DrawKindOf(kind)->freeEvery);
		EXPECT_LT(left[kind - 1], 86400u);
	}
}

TEST_F(CardCommandsTest, EachKindDrawsFromItsQualitiesOfTheSoulTable)
{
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
	auto draws = [](OtherWorldClient &client) {
		std::string all;
		for(uint32_t kind : {1u, 2u, 3u, 1u, 1u, 1u})
			all += client.Send(Common::MSG_GET_RECRUIT_REQ, DrawOf(kind));
		return all;
	};
	OtherWorldClient first, again;
	LocalGameWorld::Options other;
	other.seed = 2;
	OtherWorldClient reseeded(other);
	for(OtherWorldClient *client : {&first, &again, &reseeded})
		ASSERT_TRUE(client->EnterNewRole(2001));
	const std::string drawn = draws(first);
	EXPECT_EQ(draws(again), drawn);
	EXPECT_NE(draws(reseeded), drawn);
}

TEST_F(CardCommandsTest, SoulsOfAKindAddUpAndAreTakenOnlyWhenHeld)
{
	CardCommands::AddSouls(role(), 1004, 3);
	CardCommands::AddSouls(role(), 1004, 4);
	EXPECT_EQ(CardCommands::SoulsOf(role(), 1004), 7u);
	EXPECT_EQ(role().base.sounum(), 7u);
	EXPECT_FALSE(CardCommands::TakeSouls(role(), 1004, 8));
	EXPECT_FALSE(CardCommands::TakeSouls(role(), 1005, 1));
	EXPECT_EQ(CardCommands::SoulsOf(role(), 1004), 7u);
	EXPECT_TRUE(CardCommands::TakeSouls(role(), 1004, 7));
	EXPECT_EQ(CardCommands::SoulsOf(role(), 1004), 0u);
	EXPECT_EQ(role().parts.Get<CardsState>().souls.count(1004), 0u) << "an empty stack goes";

	CardCommands::AddSouls(role(), 1004, UINT32_MAX);
	CardCommands::AddSouls(role(), 1004, 5);
	EXPECT_EQ(CardCommands::SoulsOf(role(), 1004), UINT32_MAX) << "held at the top";

	CardCommands::AddSouls(role(), 1002, 2);
	const Common::MsgViewSoulistRsp souls = Send<Common::MsgViewSoulistRsp>(Common::MSG_VIEW_SOULlIST_REQ,
		Common::MsgViewSoulistReq(), Common::MSG_VIEW_SOULlIST_RSP);
	ASSERT_EQ(souls.soullist_size(), 2);
	EXPECT_EQ(souls.soullist(0).soulid(), 1002u);
	EXPECT_EQ(souls.soullist(0).num(), 2u);
	EXPECT_EQ(souls.soullist(1).soulid(), 1004u);
}

TEST_F(CardCommandsTest, EachRoleArrangesAndRecruitsForItself)
{
	const std::string hero = session;
	ASSERT_EQ(Replace(1, 2).rcode(), 0u);
	ASSERT_EQ(Draw(2).res(), CardCommands::DrawDone);

	const uint32_t uin = Register("villain", Password).uin();
	const uint32_t other = CreateRole(uin, "Villain", 2002).roleid();
	ASSERT_EQ(Enter(other).retcode(), 0u);
	EXPECT_EQ(Places(Bag()).at(1), 1u) << "its own formation";
	EXPECT_EQ(Countdowns().cdtime2(), 0u) << "its own countdowns";

	session = hero;
	EXPECT_EQ(Places(Bag()).at(2), 1u);
	EXPECT_GT(Countdowns().cdtime2(), 0u);

	// Without a session no command acts on any role.
	session.clear();
	const Common::MsgReplaceCardReq move = Move(1, 1);
	const Common::MsgGetRecruitReq draw = DrawOf(1);
	EXPECT_EQ(ErrorOf(Common::MSG_REPLACE_CARD_REQ, &move), LocalGameWorld::NoSessionError);
	EXPECT_EQ(ErrorOf(Common::MSG_GET_RECRUIT_REQ, &draw), LocalGameWorld::NoSessionError);
	EXPECT_EQ(CardCommands::FindCard(role(), 2)->place(), 1u);
}

TEST_F(CardCommandsTest, EveryRefusalHasAText)
{
	const std::vector<uint32_t> &known = LocalGameWorld::ErrorNumbers();
	for(uint32_t error : {CardCommands::PlaceLockedError, CardCommands::NoSuchCardError})
	{
		SCOPED_TRACE(error);
		const std::string key = std::to_string(error);
		EXPECT_NE(LanguageConfig::GetInstance()->FindLang(key), key) << "the client shows the number itself";
		EXPECT_NE(std::find(known.begin(), known.end(), error), known.end());
	}
}
