/*
 * Plays campaign chapters and activity dungeons on a game world running in the test process, and
 * compares what the replies say with what the role really holds afterwards. A fight request passes
 * checks on the level asked for, the role's level, energy, formation and, for dungeons, opening
 * hours and daily tries, before it may change anything. Many tests set up the role by writing to
 * its record directly, so that a single condition decides the result. The two kinds of fight
 * differ on a loss: a campaign level then costs nothing, while a dungeon still takes its energy
 * and a try.
 */
#include "server/CampaignCommands.h"

#include "server/DungeonFight.h"
#include "server/LoginCommands.h"
#include "server/RoleItems.h"
#include "tests/server/WorldFixture.h"

#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "engine/platform/LocalClock.h"

#include <algorithm>

namespace {

// What a new role holds on entering the game. Expected energies are written as this less the cost
// of the fights charged.
constexpr uint32_t StartingEnergy = 120;

Common::MsgBattleActivitycopyReq ActivityFight(uint32_t copyId, uint32_t levelId)
{
	Common::MsgBattleActivitycopyReq request;
	request.set_copyid(copyId);
	request.set_levelid(levelId);
	return request;
}

// A role in the game on the local world, playing the campaign.
class CampaignCommandsTest : public WorldFixture
{
protected:
	void SetUp() override
	{
		WorldFixture::SetUp();
		roleId = NewPlayer("hero", "Hero", 2001);
		ASSERT_EQ(Enter(roleId).retcode(), 0u);
		// Noon lies inside the hours of dungeon 6001, so tests that do not care about time can
		// fight there without setting the clock.
		At(2, 12, 0);
	}

	// The fixed time sits in an instance shared by the process and would otherwise reach the tests
	// that follow.
	void TearDown() override { eng::LocalClock::getInstance().reset(); }

	// The local clock on day `day` at hh:mm.
	static void At(int day, int hour, int minute)
	{
		eng::LocalClock::getInstance().setUtcOffset(0);
		// The parts simply add up in seconds. `At(2, 9, 59)` is 20002 * 86400 + 35940 =
		// 1728208740, one minute before ten on that day.
		eng::LocalClock::getInstance().setFixedTime(20000LL * 86400 + day * 86400 + hour * 3600 + minute * 60);
	}

	// Looks the role up anew at each call and hands out the stored record, so changes made through
	// it count for the next request. It means the hero even while another player's session is
	// active.
	LocalGameWorld::Role &role() { return *world.FindRole(roleId); }

	Common::MsgCopyInfoRsp Progress(uint32_t type)
	{
		// Type 1 asks for the normal chapters and type 2 for the elite ones; the first test shows
		// type 3 being refused.
		Common::MsgGetCopyInfoReq request;
		request.set_copytype(type);
		return Send<Common::MsgCopyInfoRsp>(Common::MSG_GET_COPY_INFO_REQ, request, Common::MSG_COPY_INFO_RSP);
	}

	static Common::MsgCopyLevelFightReq Challenge(uint32_t copyId, uint32_t levelId)
	{
		Common::MsgCopyLevelFightReq request;
		request.set_copyid(copyId);
		request.set_levelid(levelId);
		return request;
	}

	Common::MsgCopyLevelFightReport Fight(uint32_t copyId, uint32_t levelId)
	{
		return Send<Common::MsgCopyLevelFightReport>(Common::MSG_COPY_LEVEL_FIGHT_REQ, Challenge(copyId, levelId),
			Common::MSG_COPY_LEVEL_FIGHT_REPORT);
	}

	// The stars the progress reply lists for a level, or -1 when it lists none.
	static int Stars(const Common::MsgCopyInfoRsp &progress, uint32_t copyId, uint32_t levelId)
	{
		// Keeps two cases apart that a plain 0 would merge: 0 stars is a level that is open but
		// not yet won, while -1 is one the role has not reached.
		for(const Common::StCopyInfo &copy : progress.data())
			if(copy.copyid() == copyId)
				for(const Common::StCopyLevelInfo &level : copy.levels())
					if(level.levelid() == levelId)
						return static_cast<int>(level.result());
		return -1;
	}

	// The role's one card, strong enough or too weak for any level.
	void MakeCard(uint32_t hp, uint32_t atk)
	{
		// Sets just the two numbers that settle these fights. The card's fighting value stays as
		// it was, and the tests that call this do not look at it.
		role().cards.at(0).set_hp(hp);
		role().cards.at(0).set_atk(atk);
	}

	Common::MsgViewActivityCopyRsp ActivityLevels(uint32_t copyId)
	{
		// Expects a list in return, so the dungeon must be open and the role high enough. Tests of
		// a refusal send the request through `ErrorOf` instead.
		Common::MsgViewActivityCopyReq request;
		request.set_copyid(copyId);
		return Send<Common::MsgViewActivityCopyRsp>(Common::MSG_VIEW_ACTIVITYCOPY_REQ, request,
			Common::MSG_VIEW_ACTIVITYCOPY_RSP);
	}

	uint32_t roleId = 0;
};

} // namespace

TEST_F(CampaignCommandsTest, ANewRoleStartsAtTheFirstLevel)
{
	const Common::MsgCopyInfoRsp normal = Progress(1);
	EXPECT_EQ(normal.copytype(), 1u);
	// Progress lists what has been reached and nothing beyond: one chapter with one level, not the
	// full table.
	ASSERT_EQ(normal.data_size(), 1);
	EXPECT_EQ(normal.data(0).copyid(), 101u);
	EXPECT_EQ(normal.data(0).finished(), 0u);
	EXPECT_EQ(Stars(normal, 101, 60101), 0);
	EXPECT_EQ(normal.data(0).levels_size(), 1);
	EXPECT_EQ(Progress(2).data_size(), 0) << "no elite chapter before its normal chapter is cleared";

	Common::MsgGetCopyInfoReq other;
	other.set_copytype(3);
	EXPECT_EQ(ErrorOf(Common::MSG_GET_COPY_INFO_REQ, &other), LocalGameWorld::BadRequestError);
}

TEST_F(CampaignCommandsTest, TheFirstLevelIsWonAndOpensTheNext)
{
	const Common::MsgCopyLevelFightReport won = Fight(101, 60101);
	// The expected cost and gains are read from the level table, so they follow it when the table
	// is changed.
	const LevelsItem level = LevelsItemConfig::GetInstance()->FindItem(60101);
	// Fatal, since the gains checked below exist only after a win. The card is used as a new role
	// gets it, with no strengthening.
	ASSERT_GT(won.result(), 0u) << "a new role's card wins the first level";
	EXPECT_TRUE(won.ispassed());
	EXPECT_EQ(won.energy(), StartingEnergy - level.energy);
	EXPECT_EQ(won.coin(), 10000u + level.coin) << "the level table's coins";
	EXPECT_EQ(won.level(), 1u) << "25 of the 140 the first level needs";
	EXPECT_EQ(won.exp(), static_cast<uint32_t>(level.exp));
	ASSERT_EQ(won.mycards_size(), 1);
	EXPECT_EQ(won.mycards(0).idx(), 1u);
	ASSERT_EQ(won.dstcards_size(), level.cnum);
	for(const Common::StCardInfo &enemy : won.dstcards())
		EXPECT_GE(enemy.idx(), DungeonFight::FirstEnemyIdx);
	EXPECT_GT(won.proc().rounds_size(), 0);
	ASSERT_EQ(won.goodsitem_size(), 1);
	EXPECT_EQ(won.goodsitem(0).id(), 1002u) << "the first material of the level";
	EXPECT_GE(won.goodsitem(0).num(), 1u);

	// The role keeps what the fight gave, and the next level is open.
	EXPECT_EQ(role().base.energy(), won.energy());
	EXPECT_EQ(role().base.gold(), won.coin());
	const Common::MsgCopyInfoRsp progress = Progress(1);
	EXPECT_EQ(Stars(progress, 101, 60101), static_cast<int>(won.result()));
	EXPECT_EQ(Stars(progress, 101, 60102), 0);
	ASSERT_EQ(progress.data_size(), 1);
	EXPECT_EQ(progress.data(0).finished(), 0u) << "a level that is not the chapter's last clears nothing";
	EXPECT_EQ(Progress(2).data_size(), 0) << "and opens no elite chapter";

	const Common::MsgCopyLevelFightReport next = Fight(101, 60102);
	// 120 - 6 = 114 after the first fight, then 108. As a lost fight costs nothing, this also
	// requires the second level to be won.
	EXPECT_EQ(next.energy(), won.energy() - 6u) << "energy is kept across requests";
}

TEST_F(CampaignCommandsTest, RefusalsChangeNothing)
{
	struct Case
	{
		uint32_t copyId, levelId;
		uint32_t energy;
		bool formation;
		uint32_t error;
		const char *why;
	};
	// The role is at level 1 and chapter 102 asks for 6, yet the answer is that the chapter is
	// locked: being reached is checked before the role's level. The energy case has 5 against a
	// cost of 6.
	const Case cases[] = {
		{101, 60103, 120, true, CampaignCommands::LevelLockedError, "a level not reached yet"},
		{102, 60201, 120, true, CampaignCommands::LevelLockedError, "a chapter not reached yet"},
		{102, 60101, 120, true, LocalGameWorld::BadRequestError, "a level of another chapter"},
		{6001, 69011, 120, true, LocalGameWorld::BadRequestError, "an activity level"},
		{101, 99999, 120, true, LocalGameWorld::BadRequestError, "no such level"},
		{101, 60101, 5, true, CampaignCommands::EnergyShortError, "one energy short"},
		{101, 60101, 120, false, CampaignCommands::NoFormationError, "nobody in the formation"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// Energy and formation are set again for each case, so that the one before leaves nothing
		// behind and a single obstacle remains.
		role().base.set_energy(c.energy);
		role().cards.at(0).set_place(c.formation ? 1 : 0);
		const Common::MsgCopyLevelFightReq request = Challenge(c.copyId, c.levelId);
		EXPECT_EQ(ErrorOf(Common::MSG_COPY_LEVEL_FIGHT_REQ, &request), c.error);
		EXPECT_EQ(role().base.energy(), c.energy);
		EXPECT_EQ(role().base.gold(), 10000u);
	}
	// The second level is still not listed, so no refused fight was counted as a win.
	EXPECT_EQ(Stars(Progress(1), 101, 60102), -1);
	EXPECT_FALSE(log.contains("not one of the world's numbers")) << "every refusal is one the client has a text for";
}

TEST_F(CampaignCommandsTest, ALostFightCostsNoEnergyAndGivesNothing)
{
	// The client keeps its energy on a loss: so does the server, or the two
	// would disagree on what the player can still fight.
	MakeCard(1, 1);
	// Taken before the fight, because a new role may already own items and the loss must leave
	// their number as it is.
	const uint32_t items = static_cast<uint32_t>(role().items.size());
	const Common::MsgCopyLevelFightReport lost = Fight(101, 60101);
	EXPECT_EQ(lost.result(), 0u);
	EXPECT_FALSE(lost.ispassed());
	EXPECT_EQ(lost.energy(), StartingEnergy);
	EXPECT_EQ(role().base.energy(), StartingEnergy);
	EXPECT_EQ(lost.level(), 1u) << "the level is still sent, so the client's gain is 0";
	EXPECT_EQ(lost.exp(), 0u);
	EXPECT_EQ(lost.coin(), 10000u);
	EXPECT_EQ(lost.goodsitem_size(), 0);
	EXPECT_FALSE(lost.has_equipitem());
	EXPECT_EQ(role().items.size(), items);
	EXPECT_EQ(Stars(Progress(1), 101, 60101), 0);
	// The level stays open at 0 stars and the one after it remains unreached.
	EXPECT_EQ(Stars(Progress(1), 101, 60102), -1);

	// A second loss still costs nothing, and the next win is charged once.
	Fight(101, 60101);
	MakeCard(200000, 20000);
	// 120 - 6 = 114. Had the two losses been charged as well, 102 would be left.
	EXPECT_EQ(Fight(101, 60101).energy(), StartingEnergy - 6);
}

TEST_F(CampaignCommandsTest, ClearingAChapterOpensTheNextAndItsEliteChapter)
{
	MakeCard(200000, 20000);
	// Writes the chapter's progress straight into the role, so that the test starts at the last
	// level and does not have to win five others first.
	Common::StCopyInfo &first = role().copies[101];
	first.set_copyid(101);
	for(uint32_t id = 60101; id <= 60106; ++id)
	{
		Common::StCopyLevelInfo *level = first.add_levels();
		level->set_levelid(id);
		// Levels 60101 to 60105 count as won with two stars, while 60106 is open and still to be
		// won.
		level->set_result(id == 60106 ? 0 : 2);
	}
	const Common::MsgCopyLevelFightReport won = Fight(101, 60106);
	// The single card survives, so the win earns the full three stars.
	ASSERT_EQ(won.result(), 3u);

	const Common::MsgCopyInfoRsp normal = Progress(1);
	ASSERT_EQ(normal.data_size(), 2);
	EXPECT_EQ(normal.data(0).finished(), 1u);
	EXPECT_EQ(Stars(normal, 101, 60106), 3);
	// Clearing the last level opens the first level of the following normal chapter, and the list
	// of type 2 gains the elite chapter that belongs to this one.
	EXPECT_EQ(Stars(normal, 102, 60201), 0);
	const Common::MsgCopyInfoRsp elite = Progress(2);
	ASSERT_EQ(elite.data_size(), 1);
	EXPECT_EQ(Stars(elite, 1101, 70101), 0);

	// A repeat won with fewer stars keeps the three: two cards that fall at
	// once in front of the strong one lose two of three.
	role().cards.at(0).set_place(3);
	for(uint32_t place : {1u, 2u})
	{
		Common::StCardInfo &weak = RoleItems::AddCard(role(), 2002, 1, place);
		weak.set_hp(1);
		weak.set_atk(0);
	}
	const Common::MsgCopyLevelFightReport replay = Fight(101, 60106);
	ASSERT_EQ(replay.result(), 1u) << "a win that cost two of three cards";
	// Progress keeps the best result: the replay earned one star, and neither the stored three nor
	// the cleared mark is lowered by it.
	EXPECT_EQ(Stars(Progress(1), 101, 60106), 3);
	EXPECT_EQ(Progress(1).data(0).finished(), 1u);

	// The elite level can be fought from its chapter's level on.
	role().cards.resize(1);
	role().cards.at(0).set_place(1);
	// The elite chapter asks for role level 10, and the chapter being open does not make up for a
	// lower one.
	role().base.set_level(10);
	EXPECT_GT(Fight(1101, 70101).result(), 0u);
	EXPECT_EQ(Stars(Progress(2), 1101, 70102), 0);
}

TEST_F(CampaignCommandsTest, TheSameSeedPlaysTheSameFight)
{
	// The report is kept as bytes, so the later comparison covers each round, gain and card in it
	// and not just the result.
	const std::string first = Fight(101, 60101).SerializeAsString();

	// Another world of the same seed, played the same way from the start.
	OtherWorldClient again;
	// The same starting card matters as much as the seed: with a different one the fight would run
	// differently in either world.
	ASSERT_TRUE(again.EnterNewRole(2001));
	EXPECT_EQ(again.Send(Common::MSG_COPY_LEVEL_FIGHT_REQ, Challenge(101, 60101)), first);
}

TEST_F(CampaignCommandsTest, ActivityDungeonsOpenInTheirHoursWithTriesPerDay)
{
	// 6001 is open from 10:00 to 20:00 to roles of level 20 on, and gives two
	// tries a level.
	role().base.set_level(20);
	At(2, 9, 59);
	Common::MsgViewActivityCopyReq view;
	view.set_copyid(6001);
	// Looking at the levels and fighting one are refused alike, so the client cannot be shown
	// levels it may not play.
	EXPECT_EQ(ErrorOf(Common::MSG_VIEW_ACTIVITYCOPY_REQ, &view), CampaignCommands::DungeonClosedError);
	const Common::MsgBattleActivitycopyReq early = ActivityFight(6001, 69011);
	EXPECT_EQ(ErrorOf(Common::MSG_BATTLE_ACTIVITYCOPY_REQ, &early), CampaignCommands::DungeonClosedError);
	view.set_copyid(101);
	// 101 is a chapter of the campaign. It exists, but the activity command does not serve it.
	EXPECT_EQ(ErrorOf(Common::MSG_VIEW_ACTIVITYCOPY_REQ, &view), LocalGameWorld::BadRequestError);

	At(2, 10, 0);
	Common::MsgViewActivityCopyRsp levels = ActivityLevels(6001);
	EXPECT_EQ(levels.copyid(), 6001u);
	ASSERT_EQ(levels.levels_size(), 3);
	EXPECT_EQ(levels.levels(0).levelid(), 69011u);
	// The number sent is the tries left today, not the tries used.
	EXPECT_EQ(levels.levels(0).num(), 2u);

	MakeCard(200000, 20000);
	const Common::MsgBattleActivitycopyRsp won = Send<Common::MsgBattleActivitycopyRsp>(
		Common::MSG_BATTLE_ACTIVITYCOPY_REQ, ActivityFight(6001, 69011), Common::MSG_BATTLE_ACTIVITYCOPY_RSP);
	ASSERT_GT(won.result(), 0u);
	EXPECT_TRUE(won.ispassed());
	EXPECT_EQ(won.energy(), StartingEnergy - 10);
	EXPECT_EQ(won.coin(), 10000u + 1000u) << "the new total";
	// Souls are what this dungeon gives besides coins and the material, and the lost fight further
	// down brings none.
	EXPECT_EQ(won.soulitem(), 10u);
	ASSERT_TRUE(won.has_goodsitem());
	EXPECT_EQ(won.goodsitem().id(), 1002u) << "a single id is the level's material";
	levels = ActivityLevels(6001);
	// The win used one of the two tries, and the second level's count is not touched by it.
	EXPECT_EQ(levels.levels(0).num(), 1u);
	EXPECT_EQ(levels.levels(1).num(), 2u) << "each level counts its own tries";

	// A loss uses a try as well; then the level refuses until the next day.
	MakeCard(1, 1);
	const Common::MsgBattleActivitycopyRsp lost = Send<Common::MsgBattleActivitycopyRsp>(
		Common::MSG_BATTLE_ACTIVITYCOPY_REQ, ActivityFight(6001, 69011), Common::MSG_BATTLE_ACTIVITYCOPY_RSP);
	EXPECT_EQ(lost.result(), 0u);
	EXPECT_EQ(lost.soulitem(), 0u) << "souls only for a win";
	const Common::MsgBattleActivitycopyReq again = ActivityFight(6001, 69011);
	EXPECT_EQ(ErrorOf(Common::MSG_BATTLE_ACTIVITYCOPY_REQ, &again), CampaignCommands::NoTriesError);
	// Two fights at 10 each. The lost one is charged here, unlike in the campaign, while the third
	// request was refused and cost nothing.
	EXPECT_EQ(role().base.energy(), StartingEnergy - 20);
	// Tries return with the new day, seen from the date at the time of asking.
	At(3, 10, 0);
	EXPECT_EQ(ActivityLevels(6001).levels(0).num(), 2u);

	const Common::MsgBattleActivitycopyReq elsewhere = ActivityFight(6001, 69021);
	// Level 69021 is not one of dungeon 6001's, so the pair is refused even though 6001 is open
	// and has its tries back.
	EXPECT_EQ(ErrorOf(Common::MSG_BATTLE_ACTIVITYCOPY_REQ, &elsewhere), LocalGameWorld::BadRequestError);
}

TEST_F(CampaignCommandsTest, ActivityRefusalsUseNoTry)
{
	// 12:00: 6001 is open, and its first level costs 10 energy.
	role().base.set_level(20);
	const struct
	{
		uint32_t energy;
		bool formation;
		uint32_t error;
		const char *why;
	} cases[] = {
		{9, true, CampaignCommands::EnergyShortError, "one energy short"},
		{120, false, CampaignCommands::NoFormationError, "nobody in the formation"},
		{120, true, CampaignCommands::LevelTooLowError, "a level below the dungeon's"},
	};
	for(const auto &c : cases)
	{
		SCOPED_TRACE(c.why);
		// The last case stands one level below the 20 that is asked for; the others meet it, so
		// that energy or formation is what stops them.
		role().base.set_level(c.error == CampaignCommands::LevelTooLowError ? 19 : 20);
		role().base.set_energy(c.energy);
		role().cards.at(0).set_place(c.formation ? 1 : 0);
		const Common::MsgBattleActivitycopyReq request = ActivityFight(6001, 69011);
		EXPECT_EQ(ErrorOf(Common::MSG_BATTLE_ACTIVITYCOPY_REQ, &request), c.error);
		EXPECT_EQ(role().base.energy(), c.energy);
		EXPECT_EQ(role().base.gold(), 10000u);
		// Viewing the levels needs level 20 too, so it is restored before the tries are read.
		role().base.set_level(20);
		const Common::MsgViewActivityCopyRsp levels = ActivityLevels(6001);
		ASSERT_GT(levels.levels_size(), 0);
		EXPECT_EQ(levels.levels(0).num(), 2u) << "no try used";
	}
}

TEST_F(CampaignCommandsTest, ADungeonsHoursCountTheirMinutes)
{
	// 6001 opens at 10:00 and closes after 20:00; 6003 from 18:00 to 23:00.
	role().base.set_level(30);
	const struct
	{
		uint32_t copyId;
		int hour, minute;
		bool open;
	} cases[] = {
		{6001, 9, 59, false}, {6001, 10, 0, true}, {6001, 19, 59, true}, {6001, 20, 0, true}, {6001, 20, 1, false},
		{6003, 17, 59, false}, {6003, 18, 0, true}, {6003, 23, 0, true}, {6003, 23, 1, false},
	};
	for(const auto &c : cases)
	{
		SCOPED_TRACE(std::to_string(c.copyId) + " at " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
		At(2, c.hour, c.minute);
		if(c.open)
		{
			// Having levels listed is enough to show that it is open; no fight is played, so the
			// cases do not use up tries or energy.
			EXPECT_GT(ActivityLevels(c.copyId).levels_size(), 0);
			continue;
		}
		Common::MsgViewActivityCopyReq view;
		view.set_copyid(c.copyId);
		EXPECT_EQ(ErrorOf(Common::MSG_VIEW_ACTIVITYCOPY_REQ, &view), CampaignCommands::DungeonClosedError);
		// Uses the dungeon's own first level, because a level from elsewhere would be refused as a
		// bad request before the hours could matter.
		const uint32_t levelId = static_cast<uint32_t>(LevelsItemConfig::GetInstance()->LevelsOf(c.copyId).front()->id);
		const Common::MsgBattleActivitycopyReq fight = ActivityFight(c.copyId, levelId);
		EXPECT_EQ(ErrorOf(Common::MSG_BATTLE_ACTIVITYCOPY_REQ, &fight), CampaignCommands::DungeonClosedError);
	}
}

TEST_F(CampaignCommandsTest, ChaptersAndDungeonsAskForTheirLevel)
{
	// Chapter 102 asks for level 6, elite 1101 for 10, dungeon 6001 for 20:
	// each is reached, so only the role's level stands in the way.
	MakeCard(200000, 20000);
	// Records the first level of both chapters as reached without a result. Otherwise the low
	// level cases would be answered as locked.
	for(const auto &[copyId, levelId] : {std::pair{102u, 60201u}, std::pair{1101u, 70101u}})
	{
		Common::StCopyInfo &copy = role().copies[copyId];
		copy.set_copyid(copyId);
		copy.add_levels()->set_levelid(levelId);
	}
	const struct
	{
		uint32_t copyId, levelId, roleLevel;
		bool played;
	} cases[] = {
		{102, 60201, 5, false}, {102, 60201, 6, true}, {1101, 70101, 9, false}, {1101, 70101, 10, true},
		{6001, 69011, 19, false}, {6001, 69011, 20, true},
	};
	for(const auto &c : cases)
	{
		SCOPED_TRACE(std::to_string(c.copyId) + " at level " + std::to_string(c.roleLevel));
		role().base.set_level(c.roleLevel);
		// A fight won in an earlier case gives experience and takes energy. Resetting both keeps
		// the role at the level the case names and able to pay.
		role().base.set_exp(0);
		role().base.set_energy(StartingEnergy);
		// The dungeons used here have ids above 6000 and the chapters lie below, which decides the
		// command to send.
		const bool activity = c.copyId > 6000;
		const Common::MsgCopyLevelFightReq campaign = Challenge(c.copyId, c.levelId);
		const Common::MsgBattleActivitycopyReq dungeon = ActivityFight(c.copyId, c.levelId);
		const int cmd = activity ? Common::MSG_BATTLE_ACTIVITYCOPY_REQ : Common::MSG_COPY_LEVEL_FIGHT_REQ;
		// The cast gives both branches the common base type, so the reference binds to one of the
		// two requests above without copying it.
		const google::protobuf::Message &request = activity ? static_cast<const google::protobuf::Message &>(dungeon) : campaign;
		// Sent without naming an expected reply, since the cases differ in whether a report or an
		// error comes back.
		WorldReply reply = Handle(cmd, &request);
		if(!c.played)
		{
			// Must hold before the cast on the next line, which trusts the command number to tell
			// the type of the body.
			ASSERT_EQ(reply.cmd, Common::MSG_COMM_RETURN_RSP);
			EXPECT_EQ(static_cast<const Common::MsgCommReturnRsp &>(*reply.body).errorid(), CampaignCommands::LevelTooLowError);
			EXPECT_EQ(role().base.energy(), StartingEnergy) << "a refusal charges nothing";
			if(activity)
			{
				Common::MsgViewActivityCopyReq view;
				view.set_copyid(c.copyId);
				EXPECT_EQ(ErrorOf(Common::MSG_VIEW_ACTIVITYCOPY_REQ, &view), CampaignCommands::LevelTooLowError);
			}
		}
		else
			EXPECT_NE(reply.cmd, Common::MSG_COMM_RETURN_RSP) << "fought at the level asked for";
	}
	role().base.set_level(20);
	const Common::MsgViewActivityCopyRsp levels = ActivityLevels(6001);
	ASSERT_GT(levels.levels_size(), 0);
	// Of the two tries, the case at level 20 used one. The attempt at level 19 would have brought
	// this to 0 if it had counted.
	EXPECT_EQ(levels.levels(0).num(), 1u) << "only the fight played used a try";
}

TEST_F(CampaignCommandsTest, AFightCostingAllTheEnergyLeftIsPlayed)
{
	// 60101 costs 6, 69011 costs 10.
	MakeCard(200000, 20000);
	// Exactly the cost, so the check has to allow energy equal to it. A strict comparison would
	// refuse this fight.
	role().base.set_energy(6);
	const Common::MsgCopyLevelFightReport won = Fight(101, 60101);
	EXPECT_GT(won.result(), 0u);
	EXPECT_EQ(won.energy(), 0u);
	EXPECT_EQ(role().base.energy(), 0u);

	role().base.set_level(20);
	// Set again because the first fight left 0; 10 is once more the precise cost.
	role().base.set_energy(10);
	const Common::MsgBattleActivitycopyRsp dungeon = Send<Common::MsgBattleActivitycopyRsp>(
		Common::MSG_BATTLE_ACTIVITYCOPY_REQ, ActivityFight(6001, 69011), Common::MSG_BATTLE_ACTIVITYCOPY_RSP);
	EXPECT_GT(dungeon.result(), 0u);
	EXPECT_EQ(dungeon.energy(), 0u);
}

TEST_F(CampaignCommandsTest, AFightWhoseReplyWouldNotFitAFrameChangesNothing)
{
	// The reply lists every formation card: 800 of them do not fit a frame.
	role().base.set_level(20);
	MakeCard(200000, 20000);
	// The added cards share place 2, which is enough to count them in the formation and so to have
	// them listed in the reply.
	for(int n = 0; n < 800; ++n)
		RoleItems::AddCard(role(), 2001, 1, 2);
	// A full copy rather than a reference, so it still shows the old state after the requests.
	const LocalGameWorld::Role before = role();
	const Common::MsgCopyLevelFightReq campaign = Challenge(101, 60101);
	const Common::MsgBattleActivitycopyReq activity = ActivityFight(6001, 69011);
	const struct
	{
		int cmd;
		const google::protobuf::Message *request;
	} fights[] = {{Common::MSG_COPY_LEVEL_FIGHT_REQ, &campaign}, {Common::MSG_BATTLE_ACTIVITYCOPY_REQ, &activity}};
	// Both fights are compared with the same copy, so a change left by the first would also be
	// seen in the second round.
	for(const auto &fight : fights)
	{
		SCOPED_TRACE(fight.cmd);
		// The size is known only once the fight has been worked out, so this error arrives after
		// gains and costs were computed. The checks below make sure none of them stayed.
		EXPECT_EQ(ErrorOf(fight.cmd, fight.request), LocalGameWorld::ReplyTooLargeError);
		EXPECT_EQ(role().base.SerializeAsString(), before.base.SerializeAsString()) << "energy, coins, experience";
		EXPECT_EQ(role().items.size(), before.items.size());
		EXPECT_EQ(role().equips.size(), before.equips.size());
		EXPECT_EQ(role().cards.size(), before.cards.size());
		// Card 1 is the first of those added. It stands in the formation and would have gained
		// experience from a win.
		EXPECT_EQ(role().cards.at(1).exp(), 0u) << "the formation learnt nothing";
		EXPECT_TRUE(role().activityTries.empty()) << "no try used";
	}
	EXPECT_EQ(Stars(Progress(1), 101, 60101), 0);
	EXPECT_EQ(Stars(Progress(1), 101, 60102), -1) << "nothing opened";
	EXPECT_TRUE(log.contains("does not fit a frame"));
}

TEST_F(CampaignCommandsTest, EachCallerPlaysItsOwnRole)
{
	// Registering and entering another player replaces the current session, so the hero's is kept
	// for returning to it.
	const std::string hero = session;
	MakeCard(200000, 20000);
	ASSERT_GT(Fight(101, 60101).result(), 0u);

	// Another player: signed in but not in the game, then in with a role of
	// its own, which starts where every role starts.
	const uint32_t uin = Register("villain", Password).uin();
	const Common::MsgGetCopyInfoReq normal = [] {
		Common::MsgGetCopyInfoReq request;
		request.set_copytype(1);
		return request;
	}();
	// Having signed in is not enough: until a role has entered, the session has no role to act on,
	// and the error differs from the one for no session at all.
	EXPECT_EQ(ErrorOf(Common::MSG_GET_COPY_INFO_REQ, &normal), LocalGameWorld::NotInGameError);
	const uint32_t other = CreateRole(uin, "Villain", 2002).roleid();
	ASSERT_EQ(Enter(other).retcode(), 0u);
	EXPECT_EQ(Stars(Progress(1), 101, 60102), -1);
	// 114 again. Had both players drawn on the hero's energy, this would be 108.
	EXPECT_EQ(Fight(101, 60101).energy(), StartingEnergy - 6) << "its own energy";

	session = hero;
	EXPECT_EQ(Stars(Progress(1), 101, 60102), 0);
	// Still 114, so the other player's win was not charged to the hero.
	EXPECT_EQ(role().base.energy(), StartingEnergy - 6);

	// Without a session no command acts on any role.
	session.clear();
	const Common::MsgCopyLevelFightReq fight = Challenge(101, 60101);
	// Names no dungeon, and the answer is still about the session: that is looked at before the
	// content of the request.
	const Common::MsgViewActivityCopyReq view;
	const Common::MsgBattleActivitycopyReq activity = ActivityFight(6001, 69011);
	EXPECT_EQ(ErrorOf(Common::MSG_GET_COPY_INFO_REQ, &normal), LocalGameWorld::NoSessionError);
	EXPECT_EQ(ErrorOf(Common::MSG_COPY_LEVEL_FIGHT_REQ, &fight), LocalGameWorld::NoSessionError);
	EXPECT_EQ(ErrorOf(Common::MSG_VIEW_ACTIVITYCOPY_REQ, &view), LocalGameWorld::NoSessionError);
	EXPECT_EQ(ErrorOf(Common::MSG_BATTLE_ACTIVITYCOPY_REQ, &activity), LocalGameWorld::NoSessionError);
	EXPECT_EQ(role().base.energy(), StartingEnergy - 6);
}

TEST_F(CampaignCommandsTest, EveryRefusalHasAText)
{
	// A refusal needs an entry in two places, the world's list of numbers and the client's texts.
	// One missing from either is caught here and not by a player.
	const std::vector<uint32_t> &known = LocalGameWorld::ErrorNumbers();
	for(uint32_t error : {CampaignCommands::LevelLockedError, CampaignCommands::EnergyShortError,
			CampaignCommands::NoFormationError, CampaignCommands::DungeonClosedError, CampaignCommands::NoTriesError,
			CampaignCommands::LevelTooLowError})
	{
		SCOPED_TRACE(error);
		const std::string key = std::to_string(error);
		// The lookup gives the key itself back when it has no text, so getting something else
		// means that a text exists.
		EXPECT_NE(LanguageConfig::GetInstance()->FindLang(key), key) << "the client shows the number itself";
		EXPECT_NE(std::find(known.begin(), known.end(), error), known.end()) << "the world knows its refusals";
		// Builds the reply just for its effect on the log, which the check after the loop reads.
		LocalGameWorld::ErrorReply(error);
	}
	EXPECT_FALSE(log.contains("not one of the world's numbers"));
}

namespace {

// New roles start at level 25, as the activity walk's server starts them.
class StartedAtLevelTest : public WorldFixture
{
protected:
	// The starting level is an option of the world, so it must be handed over on construction,
	// before any role is made.
	StartedAtLevelTest() : WorldFixture(StartedAt(25)) {}
	void TearDown() override { eng::LocalClock::getInstance().reset(); }
};

} // namespace

TEST_F(StartedAtLevelTest, EachProfessionStartsFitForItsFirstDungeon)
{
	// This fixture does not set a clock of its own. Noon falls within the hours of dungeon 6001,
	// which is fought below.
	eng::LocalClock::getInstance().setUtcOffset(0);
	eng::LocalClock::getInstance().setFixedTime(20000LL * 86400 + 12 * 3600);
	for(uint32_t cardId : LoginCommands::StartingCards())
	{
		SCOPED_TRACE(cardId);
		// A separate account for each card keeps tries and energy apart, so one profession's
		// fights take nothing from the next.
		const std::string name = "player" + std::to_string(cardId);
		const uint32_t roleId = NewPlayer(name, name, cardId);
		const Common::MsgUserLoginRsp entered = Enter(roleId);
		// Refers into the `entered` reply, which therefore has to stay alive in its own variable.
		const auto &cards = entered.userinfo().cards().cards();
		// One card chosen at creation plus the reserve that a new role is given. The chosen card
		// comes first in the list.
		ASSERT_EQ(cards.size(), static_cast<int>(1 + LoginCommands::StartingReserve().size()));
		const Common::StCardInfo &card = cards.Get(0);
		EXPECT_EQ(card.level(), 25u) << "the card has the role's level";
		for(int i = 1; i < cards.size(); ++i)
			EXPECT_EQ(cards.Get(i).level(), 25u) << "and the reserve too";
		// Compares with a card made directly at level 25, which would differ if a level 1 card had
		// merely had its level number changed.
		EXPECT_EQ(card.hp(), RoleItems::NewCard(1, cardId, 25, 1).hp()) << "and the numbers of that level";
		// The role's strength equals that of the chosen card alone, so the reserve adds nothing to
		// it.
		EXPECT_EQ(entered.userinfo().base().fighting(), card.fighting());

		// Both tries of the first level of the first dungeon are won.
		for(int attempt = 0; attempt < 2; ++attempt)
			EXPECT_GT((Send<Common::MsgBattleActivitycopyRsp>(Common::MSG_BATTLE_ACTIVITYCOPY_REQ,
				ActivityFight(6001, 69011), Common::MSG_BATTLE_ACTIVITYCOPY_RSP).result()), 0u) << attempt;
	}
}
