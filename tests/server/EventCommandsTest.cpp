/*
 * Checks the one-time event packs, the timed energy and the daily reward with its lottery and
 * coins. The tests set the role's level, VIP level or flags directly, fix the local clock at a
 * chosen day and hour, send a claim, and compare both the reply and the role with what was
 * expected. The clock is shared by the whole process, so it is fixed before a role signs in and
 * released at the end. A final test sends identical claims from two threads to a running server.
 */
#include "server/EventCommands.h"

#include "server/LocalGameServer.h"
#include "server/LoginCommands.h"
#include "tests/server/HttpPlayer.h"
#include "tests/server/WorldFixture.h"

#include "Classes/core/PlayerCard.h"
#include "engine/platform/LocalClock.h"

#include <algorithm>
#include <thread>

namespace {

// A role in the game on the local world, at level 25 and VIP 0, claiming
// events and the daily reward.
class EventCommandsTest : public WorldFixture
{
protected:
	void SetUp() override
	{
		WorldFixture::SetUp();
		// The clock is set before the role is made, so that its first sign-in falls on day 2 and
		// the count of sign-in days is predictable.
		At(2, 12, 30);
		roleId = NewPlayer("hero", "Hero", 2001);
		ASSERT_EQ(Enter(roleId).retcode(), 0u);
		role().base.set_level(25);
	}

	void TearDown() override
	{
		// The fixed time would otherwise carry over into whichever test runs next in the process.
		eng::LocalClock::getInstance().reset();
		WorldFixture::TearDown();
	}

	// The local clock on day `day` at hh:mm.
	static void At(int day, int hour, int minute)
	{
		// With an offset of 0 the hour given is the local hour, whatever zone the machine is in.
		// Days are counted from 20000 days after the epoch: At(2, 12, 30) is 1728000000 + 172800 +
		// 45000 = 1728217800 seconds.
		eng::LocalClock::getInstance().setUtcOffset(0);
		eng::LocalClock::getInstance().setFixedTime(20000LL * 86400 + day * 86400 + hour * 3600 + minute * 60);
	}

	LocalGameWorld::Role &role() { return *world.FindRole(roleId); }

	// MsgGetHuodongRep is the request and MsgGetHuodongRsp the reply; the names are easy to mix
	// up. For energy packs the id is the row, counted from 0.
	static Common::MsgGetHuodongRep ClaimOf(uint32_t packtype, uint32_t id)
	{
		Common::MsgGetHuodongRep request;
		request.set_packtype(packtype);
		request.set_id(id);
		return request;
	}

	Common::MsgGetHuodongRsp Claim(uint32_t packtype, uint32_t id)
	{
		return Send<Common::MsgGetHuodongRsp>(Common::MSG_GETHUODONG_REQ, ClaimOf(packtype, id),
			Common::MSG_GETHUODONG_RSP);
	}

	Common::StEveryReward View()
	{
		const auto reply = Send<Common::MsgViewLoginRewardRsp>(Common::MSG_VIEW_LOGINREWARD_REQ,
			Common::MsgViewLoginRewardReq(), Common::MSG_VIEW_LOGINREWARD_RSP);
		EXPECT_TRUE(reply.has_everyinfo());
		return reply.everyinfo();
	}

	Common::MsgGetRewardPackRsp Draw()
	{
		return Send<Common::MsgGetRewardPackRsp>(Common::MSG_GET_REWARDPACK_REQ, Common::MsgGetRewardPackReq(),
			Common::MSG_GET_REWARDPACK_RSP);
	}

	Common::MsgGetRewardGlodRsp TakeCoins()
	{
		return Send<Common::MsgGetRewardGlodRsp>(Common::MSG_GETREWARDGLOD_REQ, Common::MsgGetRewardGlodReq(),
			Common::MSG_GETREWARDGLOD_RSP);
	}

	// Gives the count of the first stack found, or 0 when the role has none.
	uint32_t Held(uint32_t itemId)
	{
		for(const Common::StItemObj &item : role().items)
			if(item.id() == itemId)
				return item.num();
		return 0;
	}

	// The first lottery list of a new role on a new world of that seed.
	using Prize = std::pair<uint32_t, uint32_t>;
	// Registers, creates a role, signs in and draws, all in a world of its own, so the draws
	// depend on the seed and this fixed walk and not on the fixture.
	static std::vector<Prize> LotteryOfANewRole(uint32_t seed)
	{
		LocalGameWorld::Options options;
		options.seed = seed;
		LocalGameWorld fresh(options);
		std::string caller;
		auto send = [&](int cmd, const google::protobuf::Message &request) {
			WorldReply reply = fresh.Handle(cmd, &request, {caller});
			// A reply may hand out a session, and the requests after it have to be sent under that
			// one. A reply without one leaves the caller as it was.
			if(!reply.session.empty())
				caller = reply.session;
			return reply;
		};
		Common::MsgRegisterAccount account;
		account.set_accountid("seeded");
		account.set_hashedpwd(Password);
		const WorldReply registered = send(Common::MSG_REGISTER_ACCOUNT, account);
		// The cast gives null if the world answered with another kind of message, and the walk
		// then goes on with an id of 0 instead of crashing. If the last reply isn't a reward list
		// the result is empty, which the caller's check of its size catches.
		const auto *uin = dynamic_cast<const Common::MsgRegisterAccountRsp *>(registered.body.get());
		Common::MsgUserCreateReq create;
		create.set_uin(uin ? uin->uin() : 0);
		create.set_rname("Seeded");
		create.set_cardid(2001);
		const WorldReply created = send(Common::MSG_USER_CREATE_REQ, create);
		const auto *role = dynamic_cast<const Common::MsgUserCreateRsp *>(created.body.get());
		Common::MsgUserLoginReq enter;
		enter.set_roleid(role ? role->roleid() : 0);
		send(Common::MSG_USER_LOGIN_REQ, enter);
		const WorldReply drawn = send(Common::MSG_GET_REWARDPACK_REQ, Common::MsgGetRewardPackReq());
		const auto *list = dynamic_cast<const Common::MsgGetRewardPackRsp *>(drawn.body.get());
		std::vector<Prize> prizes;
		if(list)
			for(const Common::StRewardPack &prize : list->packlist())
				prizes.emplace_back(prize.type(), prize.number());
		return prizes;
	}

	uint32_t roleId = 0;
};

} // namespace

// The cases run in order on one role and build on each other: the second repeats the first to see
// it refused, and the VIP row is tried below its level and then at it. The recharged amount
// follows from the VIP level, so at VIP 1 it is 10, enough for row 1 and short of row 2's 100.
TEST_F(EventCommandsTest, EachEventIsGrantedOnceWhenTheRoleMeetsItsRow)
{
	struct Case
	{
		uint32_t packtype, id;
		uint32_t vip;
		uint32_t res;
		const char *why;
	};
	const Case cases[] = {
		{EventCommands::LevelPack, 12, 0, EventCommands::Granted, "level 20 at level 25"},
		{EventCommands::LevelPack, 12, 0, EventCommands::AlreadyClaimed, "the same row again"},
		{EventCommands::LevelPack, 13, 0, EventCommands::NotMet, "level 30 at level 25"},
		{EventCommands::VipPack, 7, 2, EventCommands::NotMet, "VIP 3 at VIP 2"},
		{EventCommands::VipPack, 7, 3, EventCommands::Granted, "VIP 3 at VIP 3"},
		{EventCommands::RechargePack, 1, 0, EventCommands::NotMet, "nothing recharged at VIP 0"},
		{EventCommands::RechargePack, 1, 1, EventCommands::Granted, "VIP 1 costs the 10 the row asks"},
		{EventCommands::RechargePack, 2, 1, EventCommands::NotMet, "100 asked, 10 recharged"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		role().base.set_viplevel(c.vip);
		// Read anew in each round, because earlier grants have already raised it.
		const uint32_t gold = role().base.gold();
		const Common::MsgGetHuodongRsp reply = Claim(c.packtype, c.id);
		EXPECT_EQ(reply.res(), c.res);
		if(c.res != EventCommands::Granted)
		{
			EXPECT_EQ(reply.gold(), 0u);
			EXPECT_EQ(role().base.gold(), gold) << "a refusal grants nothing";
		}
		else
			EXPECT_GT(role().base.gold(), gold);
	}
	// The claimed rows are listed in the order they were granted, and refusals add nothing.
	EXPECT_EQ(EventCommands::Claimed(role()), (std::vector<uint32_t>{12, 7, 1}));

	// A second role's events are its own.
	session.clear();
	const uint32_t other = NewPlayer("second", "Second", 2002);
	// From here the claims are made by the second role, while role() still means the first. Row 12
	// is free for it although the first role has claimed it, and level 20 is exactly what the row
	// asks.
	ASSERT_EQ(Enter(other).retcode(), 0u);
	world.FindRole(other)->base.set_level(20);
	EXPECT_EQ(Claim(EventCommands::LevelPack, 12).res(), EventCommands::Granted);
}

// Claims the one row that holds several kinds of reward and checks each twice: in the reply and in
// the role. The expected holdings are differences from counts taken beforehand, so they don't
// depend on what a new role starts with.
TEST_F(EventCommandsTest, AGrantFilesEveryRewardOfTheRowAndSaysWhatItGave)
{
	role().base.set_viplevel(8);
	const uint32_t gold = role().base.gold();
	const size_t pieces = role().equips.size();
	const size_t cards = role().cards.size();
	const uint32_t pills = Held(1003);

	// VIP 8: 20000 coins, piece 3010, 40 souls, eight of 1003 and card 1004.
	const Common::MsgGetHuodongRsp reply = Claim(EventCommands::VipPack, 9);
	ASSERT_EQ(reply.res(), EventCommands::Granted);
	EXPECT_EQ(reply.gold(), 20000u);
	EXPECT_EQ(reply.soul(), 40u);
	ASSERT_EQ(reply.items_size(), 1);
	EXPECT_EQ(reply.items(0).id(), 1003u);
	EXPECT_EQ(reply.items(0).num(), 8u) << "what was granted, for the client to add";
	ASSERT_EQ(reply.equips_size(), 1);
	EXPECT_EQ(reply.equips(0).id(), 3010u);
	ASSERT_TRUE(reply.has_cardinfo());
	EXPECT_EQ(reply.cardinfo().cardid(), 1004u);
	EXPECT_EQ(reply.cardinfo().place(), 0u) << "a granted card waits in reserve";

	EXPECT_EQ(role().base.gold(), gold + 20000);
	EXPECT_EQ(role().base.sounum(), 40u);
	EXPECT_EQ(Held(1003), pills + 8);
	// The reply gives the amount granted but the uid of the stack in the bag, so that the client
	// can add to the right one.
	EXPECT_EQ(reply.items(0).uid(), std::find_if(role().items.begin(), role().items.end(), [](const auto &item) {
		return item.id() == 1003;
	})->uid()) << "the stack the role holds";
	ASSERT_EQ(role().equips.size(), pieces + 1);
	// New pieces and cards are added at the end, so the last entry is the one granted.
	EXPECT_EQ(role().equips.back().uid(), reply.equips(0).uid());
	ASSERT_EQ(role().cards.size(), cards + 1);
	EXPECT_EQ(role().cards.back().idx(), reply.cardinfo().idx());
}

TEST_F(EventCommandsTest, RequestsNamingNoEventAreRefusedWithTheirErrorAndChangeNothing)
{
	struct Case
	{
		Common::MsgGetHuodongRep request;
		uint32_t error;
		const char *why;
	};
	// Built by hand because ClaimOf sets an id in all cases. A missing id must be told apart from
	// id 0, which is a real energy row.
	Common::MsgGetHuodongRep noId;
	noId.set_packtype(EventCommands::LevelPack);
	const Case cases[] = {
		{ClaimOf(EventCommands::LevelPack, 99), EventCommands::NoSuchEventError, "no such row"},
		{ClaimOf(EventCommands::VipPack, 12), EventCommands::NoSuchEventError, "a level row claimed as VIP"},
		{ClaimOf(EventCommands::LevelPack, 19), EventCommands::NoSuchEventError, "the gift claimed as a level row"},
		{ClaimOf(EventCommands::FirstRechargePack, 12), EventCommands::NoSuchEventError, "a row claimed as the gift"},
		{ClaimOf(EventCommands::EnergyPack, 5), EventCommands::NoSuchEventError, "an energy row past the last"},
		{ClaimOf(9, 12), EventCommands::NoSuchEventError, "no such pack type"},
		{noId, LocalGameWorld::BadRequestError, "no id"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		EXPECT_EQ(ErrorOf(Common::MSG_GETHUODONG_REQ, &c.request), c.error);
	}
	// Checked once after the loop: if any of the refusals had granted coins or marked a row as
	// claimed, it would still show here.
	EXPECT_EQ(role().base.gold(), LoginCommands::StartingGold);
	EXPECT_TRUE(EventCommands::Claimed(role()).empty());
	EXPECT_FALSE(log.contains("not one of the world's numbers")) << "every refusal is one the client has a text for";
}

TEST_F(EventCommandsTest, TheFirstRechargeGiftFollowsTheRechargeFlagAndShowsAtTheNextSignIn)
{
	ASSERT_EQ(role().base.isrecharge(), 1u) << "a new role counts as recharged";
	const Common::MsgGetHuodongRsp gift = Claim(EventCommands::FirstRechargePack, 19);
	ASSERT_EQ(gift.res(), EventCommands::Granted);
	EXPECT_EQ(gift.gold(), 20000u);
	EXPECT_EQ(role().base.isrecharge(), 0u) << "the gift is the first recharge's only";
	// The flag is already 0 by now, yet the answer is AlreadyClaimed and not NotMet, so having
	// claimed the gift takes precedence over the flag.
	EXPECT_EQ(Claim(EventCommands::FirstRechargePack, 19).res(), EventCommands::AlreadyClaimed);

	// Signing in again returns the rows already claimed, which is how the client learns that the
	// gift is gone.
	const Common::MsgUserLoginRsp again = Enter(roleId);
	EXPECT_EQ(std::vector<uint32_t>(again.huodongs().begin(), again.huodongs().end()), (std::vector<uint32_t>{19}));
	EXPECT_EQ(again.userinfo().base().isrecharge(), 0u);

	// A role that has not recharged is told it does not meet the gift.
	session.clear();
	const uint32_t other = NewPlayer("second", "Second", 2002);
	ASSERT_EQ(Enter(other).retcode(), 0u);
	world.FindRole(other)->base.set_isrecharge(0);
	const uint32_t gold = world.FindRole(other)->base.gold();
	EXPECT_EQ(Claim(EventCommands::FirstRechargePack, 19).res(), EventCommands::NotMet);
	EXPECT_EQ(world.FindRole(other)->base.gold(), gold);
}

// Moves the clock through the bands in order, with the energy set before each claim. A band can be
// claimed once a day: the claim at 12 uses up the one at 13, while the evening and the next noon
// are open again.
TEST_F(EventCommandsTest, FreeEnergyFillsToTheCapOnceAnHourBandWithinItsHours)
{
	struct Step
	{
		int day, hour;
		uint32_t energyBefore;
		uint32_t res;
		uint32_t energyAfter;
		const char *why;
	};
	// A refusal leaves the energy as it was. The evening step starts at 150, above the cap, and is
	// granted without a change, so a claim fills up to the cap but doesn't cut down to it.
	const Step steps[] = {
		{2, 10, 30, EventCommands::NotMet, 30, "before the noon band"},
		{2, 12, 30, EventCommands::Granted, PlayerCard::EnergyCap, "in the noon band, up to the cap"},
		{2, 13, 30, EventCommands::AlreadyClaimed, 30, "once a band"},
		{2, 14, 30, EventCommands::NotMet, 30, "the noon band is over"},
		{2, 18, 150, EventCommands::Granted, 150, "the evening band never lowers energy above the cap"},
		{3, 12, 0, EventCommands::Granted, PlayerCard::EnergyCap, "the next day's noon"},
	};
	for(const Step &s : steps)
	{
		SCOPED_TRACE(s.why);
		At(s.day, s.hour, 0);
		role().base.set_energy(s.energyBefore);
		EXPECT_EQ(Claim(EventCommands::EnergyPack, 0).res(), s.res);
		EXPECT_EQ(role().base.energy(), s.energyAfter);
	}
	EXPECT_TRUE(EventCommands::Claimed(role()).empty()) << "energy rows have no claimed state";
}

// Tries the rows around their VIP levels: row 1 is refused at 0 and granted at 1, row 2 refused at
// 3 and granted at 4, row 4 refused at 11 and granted at 12. Claims are kept per row, so row 0 is
// still open at the end.
TEST_F(EventCommandsTest, EnergyRowsPastTheFirstAskTheirVipLevelOnceADay)
{
	struct Case
	{
		uint32_t vip;
		uint32_t row;
		uint32_t res;
	};
	const Case cases[] = {
		{0, 1, EventCommands::NotMet},
		{1, 1, EventCommands::Granted},
		{1, 1, EventCommands::AlreadyClaimed},
		{3, 2, EventCommands::NotMet},
		{4, 2, EventCommands::Granted},
		{8, 3, EventCommands::Granted},
		{11, 4, EventCommands::NotMet},
		{12, 4, EventCommands::Granted},
		{12, 0, EventCommands::Granted},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(testing::Message() << "VIP " << c.vip << ", row " << c.row);
		role().base.set_viplevel(c.vip);
		role().base.set_energy(10);
		EXPECT_EQ(Claim(EventCommands::EnergyPack, c.row).res(), c.res);
	}
	// The VIP level is still 12 from the last case, so what frees row 1 is the change of day.
	At(3, 18, 0);
	EXPECT_EQ(Claim(EventCommands::EnergyPack, 1).res(), EventCommands::Granted) << "a new day";
}

// Takes the two parts of the daily reward one after the other. The sign-in goes on offering the
// reward while either part is left, stops once both are taken, and offers it again the next day.
TEST_F(EventCommandsTest, TheDailyRewardGrantsItsDrawsAndCoinsOnceADay)
{
	// The second sign-in of the day, after the one in SetUp.
	EXPECT_EQ(Enter(roleId).showreward(), 1u);
	Common::StEveryReward view = View();
	EXPECT_EQ(view.loginday(), 1u) << "two sign-ins on one day count one day";
	EXPECT_EQ(view.tollnum(), 1u);
	EXPECT_EQ(view.getbrand(), EventCommands::DrawsPerDay);

	const uint32_t gold = role().base.gold();
	const uint32_t money = role().base.money();
	const Common::MsgGetRewardPackRsp drawn = Draw();
	ASSERT_EQ(drawn.res(), EventCommands::Granted);
	ASSERT_EQ(drawn.packlist_size(), static_cast<int>(EventCommands::PrizesInList));
	// The client books the entries at the draws' positions, 0 to 2.
	uint32_t coins = 0, premium = 0;
	// The list holds more entries than are granted, and only those at these first positions are
	// booked. Type 1 is premium currency and type 2 coins; an entry of type 3 changes neither
	// balance and is passed over.
	for(int n = 0; n < static_cast<int>(EventCommands::DrawsPerDay); ++n)
	{
		const Common::StRewardPack &prize = drawn.packlist(n);
		if(prize.type() == 1)
			premium += prize.number();
		else if(prize.type() == 2)
			coins += prize.number();
	}
	EXPECT_EQ(role().base.gold(), gold + coins);
	EXPECT_EQ(role().base.money(), money + premium);
	EXPECT_EQ(View().getbrand(), 0u);
	// One request used up all the day's draws, so a second finds none.
	EXPECT_EQ(Draw().res(), EventCommands::NothingLeft);
	EXPECT_EQ(Enter(roleId).showreward(), 1u) << "the coins are still to be had";

	const Common::MsgGetRewardGlodRsp taken = TakeCoins();
	ASSERT_EQ(taken.res(), EventCommands::Granted);
	// 25 * 1000 + 10000 = 35000.
	EXPECT_EQ(taken.glod(), 25u * 1000 + 10000) << "level 25, VIP 0: what the panel shows";
	EXPECT_EQ(role().base.gold(), gold + coins + taken.glod());
	EXPECT_EQ(TakeCoins().res(), EventCommands::NothingLeft);
	EXPECT_EQ(role().base.gold(), gold + coins + taken.glod());
	EXPECT_EQ(View().tollnum(), 0u);
	EXPECT_EQ(Enter(roleId).showreward(), 0u) << "used up today";

	// The next day offers it again.
	At(3, 9, 0);
	EXPECT_EQ(Enter(roleId).showreward(), 1u);
	view = View();
	// Day 2 and day 3 are two days running, so the count goes from 1 to 2.
	EXPECT_EQ(view.loginday(), 2u);
	EXPECT_EQ(view.tollnum(), 1u);
	EXPECT_EQ(view.getbrand(), EventCommands::DrawsPerDay);
}

TEST_F(EventCommandsTest, TheLotteryIsDrawnFromTheWorldsSeedAndItsPrizesAreOnesThePanelShows)
{
	const std::vector<Prize> first = LotteryOfANewRole(7);
	ASSERT_EQ(first.size(), EventCommands::PrizesInList);
	for(const Prize &prize : first)
	{
		// The type decides what the second number means: an amount for types 1 and 2, and for type
		// 3 one of three fixed ids.
		ASSERT_GE(prize.first, 1u);
		ASSERT_LE(prize.first, 3u);
		if(prize.first == 3)
			EXPECT_TRUE(prize.second == 1001 || prize.second == 1002 || prize.second == 1016) << prize.second;
		else
			EXPECT_GT(prize.second, 0u);
	}
	EXPECT_EQ(LotteryOfANewRole(7), first) << "a world of the same seed, walked the same way, draws the same";
}

// Two identical claims sent at once over HTTP, as a double tap or a retry
// would: the server answers one at a time and grants one.
TEST(EventCommandsServerTest, TwoIdenticalClaimsAtOnceAreGrantedOnce)
{
	eng::LogCapture log;
	ShippedTables tables;
	ASSERT_TRUE(tables.isLoaded());
	// Noon, in the energy's hours, until the test ends.
	struct Noon
	{
		Noon()
		{
			eng::LocalClock::getInstance().setUtcOffset(0);
			eng::LocalClock::getInstance().setFixedTime(20002LL * 86400 + 12 * 3600);
		}
		// The object is declared before the server and so destroyed after it, which means the
		// clock isn't released while the server is still up.
		~Noon() { eng::LocalClock::getInstance().reset(); }
	} noon;
	LocalGameWorld::Options options;
	options.startLevel = 25;
	// Port 0 lets the system choose a free one, and getPort tells the player which it was.
	LocalGameServer server(0, options, {"/"});
	ASSERT_TRUE(server.isRunning());
	HttpPlayer player(server.getPort());
	player.NewPlayer("twice");
	const uint32_t gold = player.Base().gold();

	for(const auto &claim : {std::make_pair(EventCommands::LevelPack, 12u), std::make_pair(EventCommands::EnergyPack, 0u)})
	{
		Common::MsgGetHuodongRep request;
		request.set_packtype(claim.first);
		request.set_id(claim.second);
		Common::MsgGetHuodongRsp replies[2];
		std::thread other([&] {
			// The copy acts for the same role, and gives this thread a player object of its own.
			HttpPlayer same = player;
			replies[1] = same.Exchange<Common::MsgGetHuodongRsp>(Common::MSG_GETHUODONG_REQ, request,
				Common::MSG_GETHUODONG_RSP);
		});
		replies[0] = player.Exchange<Common::MsgGetHuodongRsp>(Common::MSG_GETHUODONG_REQ, request,
			Common::MSG_GETHUODONG_RSP);
		// The second reply is written by the other thread, so it may be read only after the join.
		other.join();
		std::vector<uint32_t> results = {replies[0].res(), replies[1].res()};
		// Either request may be the one granted, so the results are sorted before they are
		// compared. This relies on Granted having the lower number.
		std::sort(results.begin(), results.end());
		EXPECT_EQ(results, (std::vector<uint32_t>{EventCommands::Granted, EventCommands::AlreadyClaimed}))
			<< "pack " << claim.first;
	}
	// The level row gives 10000 coins and the energy row none, so a level claim granted twice
	// would show as 20000.
	EXPECT_EQ(player.Base().gold(), gold + 10000) << "the row's coins once";
}
