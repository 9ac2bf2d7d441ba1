#include "server/CampaignCommands.h"

#include "server/DungeonFight.h"
#include "tests/server/WorldFixture.h"

#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "engine/platform/LocalClock.h"

#include <algorithm>

namespace {

constexpr uint32_t StartingEnergy = 120;

// A role in the game on the local world, playing the campaign.
class CampaignCommandsTest : public WorldFixture
{
protected:
	void SetUp() override
	{
		WorldFixture::SetUp();
		roleId = NewPlayer("hero", "Hero", 2001);
		ASSERT_EQ(Enter(roleId).retcode(), 0u);
		At(2, 12, 0);
	}

	void TearDown() override { eng::LocalClock::getInstance().reset(); }

	// The local clock on day `day` at hh:mm.
	static void At(int day, int hour, int minute)
	{
		eng::LocalClock::getInstance().setUtcOffset(0);
		eng::LocalClock::getInstance().setFixedTime(20000LL * 86400 + day * 86400 + hour * 3600 + minute * 60);
	}

	LocalGameWorld::Role &role() { return *world.FindRole(roleId); }

	Common::MsgCopyInfoRsp Progress(uint32_t type)
	{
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
		role().cards.at(0).set_hp(hp);
		role().cards.at(0).set_atk(atk);
	}

	static Common::MsgBattleActivitycopyReq ActivityFight(uint32_t copyId, uint32_t levelId)
	{
		Common::MsgBattleActivitycopyReq request;
		request.set_copyid(copyId);
		request.set_levelid(levelId);
		return request;
	}

	Common::MsgViewActivityCopyRsp ActivityLevels(uint32_t copyId)
	{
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
	const LevelsItem level = LevelsItemConfig::GetInstance()->FindItem(60101);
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

	const Common::MsgCopyLevelFightReport next = Fight(101, 60102);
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
		role().base.set_energy(c.energy);
		role().cards.at(0).set_place(c.formation ? 1 : 0);
		const Common::MsgCopyLevelFightReq request = Challenge(c.copyId, c.levelId);
		EXPECT_EQ(ErrorOf(Common::MSG_COPY_LEVEL_FIGHT_REQ, &request), c.error);
		EXPECT_EQ(role().base.energy(), c.energy);
		EXPECT_EQ(role().base.gold(), 10000u);
	}
	EXPECT_EQ(Stars(Progress(1), 101, 60102), -1);
	EXPECT_FALSE(log.contains("not one of the world's numbers")) << "every refusal is one the client has a text for";
}

TEST_F(CampaignCommandsTest, ALossChargesEnergyAndGivesNothing)
{
	MakeCard(1, 1);
	const uint32_t items = static_cast<uint32_t>(role().items.size());
	const Common::MsgCopyLevelFightReport lost = Fight(101, 60101);
	EXPECT_EQ(lost.result(), 0u);
	EXPECT_FALSE(lost.ispassed());
	EXPECT_EQ(lost.energy(), StartingEnergy - 6);
	EXPECT_EQ(lost.level(), 1u) << "the level is still sent, so the client's gain is 0";
	EXPECT_EQ(lost.exp(), 0u);
	EXPECT_EQ(lost.coin(), 10000u);
	EXPECT_EQ(lost.goodsitem_size(), 0);
	EXPECT_FALSE(lost.has_equipitem());
	EXPECT_EQ(role().items.size(), items);
	EXPECT_EQ(Stars(Progress(1), 101, 60101), 0);
	EXPECT_EQ(Stars(Progress(1), 101, 60102), -1);
}

TEST_F(CampaignCommandsTest, ClearingAChapterOpensTheNextAndItsEliteChapter)
{
	MakeCard(200000, 20000);
	Common::StCopyInfo &first = role().copies[101];
	first.set_copyid(101);
	for(uint32_t id = 60101; id <= 60106; ++id)
	{
		Common::StCopyLevelInfo *level = first.add_levels();
		level->set_levelid(id);
		level->set_result(id == 60106 ? 0 : 2);
	}
	const Common::MsgCopyLevelFightReport won = Fight(101, 60106);
	ASSERT_EQ(won.result(), 3u);

	const Common::MsgCopyInfoRsp normal = Progress(1);
	ASSERT_EQ(normal.data_size(), 2);
	EXPECT_EQ(normal.data(0).finished(), 1u);
	EXPECT_EQ(Stars(normal, 101, 60106), 3);
	EXPECT_EQ(Stars(normal, 102, 60201), 0);
	const Common::MsgCopyInfoRsp elite = Progress(2);
	ASSERT_EQ(elite.data_size(), 1);
	EXPECT_EQ(Stars(elite, 1101, 70101), 0);

	// A repeat with fewer stars keeps the three, and the elite level can be fought.
	MakeCard(30, 3000);
	Fight(101, 60106);
	EXPECT_EQ(Stars(Progress(1), 101, 60106), 3);
	MakeCard(200000, 20000);
	EXPECT_GT(Fight(1101, 70101).result(), 0u);
	EXPECT_EQ(Stars(Progress(2), 1101, 70102), 0);
}

TEST_F(CampaignCommandsTest, TheSameSeedPlaysTheSameFight)
{
	const std::string first = Fight(101, 60101).SerializeAsString();

	// Another world of the same seed, played the same way from the start.
	OtherWorldClient again;
	ASSERT_TRUE(again.EnterNewRole(2001));
	EXPECT_EQ(again.Send(Common::MSG_COPY_LEVEL_FIGHT_REQ, Challenge(101, 60101)), first);
}

TEST_F(CampaignCommandsTest, ActivityDungeonsOpenInTheirHoursWithTriesPerDay)
{
	// 6001 is open from 10:00 to 20:00 and gives two tries a level.
	At(2, 9, 59);
	Common::MsgViewActivityCopyReq view;
	view.set_copyid(6001);
	EXPECT_EQ(ErrorOf(Common::MSG_VIEW_ACTIVITYCOPY_REQ, &view), CampaignCommands::DungeonClosedError);
	const Common::MsgBattleActivitycopyReq early = ActivityFight(6001, 69011);
	EXPECT_EQ(ErrorOf(Common::MSG_BATTLE_ACTIVITYCOPY_REQ, &early), CampaignCommands::DungeonClosedError);
	view.set_copyid(101);
	EXPECT_EQ(ErrorOf(Common::MSG_VIEW_ACTIVITYCOPY_REQ, &view), LocalGameWorld::BadRequestError);

	At(2, 10, 0);
	Common::MsgViewActivityCopyRsp levels = ActivityLevels(6001);
	EXPECT_EQ(levels.copyid(), 6001u);
	ASSERT_EQ(levels.levels_size(), 3);
	EXPECT_EQ(levels.levels(0).levelid(), 69011u);
	EXPECT_EQ(levels.levels(0).num(), 2u);

	MakeCard(200000, 20000);
	const Common::MsgBattleActivitycopyRsp won = Send<Common::MsgBattleActivitycopyRsp>(
		Common::MSG_BATTLE_ACTIVITYCOPY_REQ, ActivityFight(6001, 69011), Common::MSG_BATTLE_ACTIVITYCOPY_RSP);
	ASSERT_GT(won.result(), 0u);
	EXPECT_TRUE(won.ispassed());
	EXPECT_EQ(won.energy(), StartingEnergy - 10);
	EXPECT_EQ(won.coin(), 10000u + 1000u) << "the new total";
	EXPECT_EQ(won.soulitem(), 10u);
	ASSERT_TRUE(won.has_goodsitem());
	EXPECT_EQ(won.goodsitem().id(), 1002u) << "a single id is the level's material";
	levels = ActivityLevels(6001);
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
	EXPECT_EQ(role().base.energy(), StartingEnergy - 20);
	At(3, 10, 0);
	EXPECT_EQ(ActivityLevels(6001).levels(0).num(), 2u);

	const Common::MsgBattleActivitycopyReq elsewhere = ActivityFight(6001, 69021);
	EXPECT_EQ(ErrorOf(Common::MSG_BATTLE_ACTIVITYCOPY_REQ, &elsewhere), LocalGameWorld::BadRequestError);
}

TEST_F(CampaignCommandsTest, ActivityRefusalsUseNoTry)
{
	// 12:00: 6001 is open, and its first level costs 10 energy.
	const struct
	{
		uint32_t energy;
		bool formation;
		uint32_t error;
		const char *why;
	} cases[] = {
		{9, true, CampaignCommands::EnergyShortError, "one energy short"},
		{120, false, CampaignCommands::NoFormationError, "nobody in the formation"},
	};
	for(const auto &c : cases)
	{
		SCOPED_TRACE(c.why);
		role().base.set_energy(c.energy);
		role().cards.at(0).set_place(c.formation ? 1 : 0);
		const Common::MsgBattleActivitycopyReq request = ActivityFight(6001, 69011);
		EXPECT_EQ(ErrorOf(Common::MSG_BATTLE_ACTIVITYCOPY_REQ, &request), c.error);
		EXPECT_EQ(role().base.energy(), c.energy);
		EXPECT_EQ(role().base.gold(), 10000u);
		EXPECT_EQ(ActivityLevels(6001).levels(0).num(), 2u) << "no try used";
	}
}

TEST_F(CampaignCommandsTest, EachCallerPlaysItsOwnRole)
{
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
	EXPECT_EQ(ErrorOf(Common::MSG_GET_COPY_INFO_REQ, &normal), LocalGameWorld::NotInGameError);
	const uint32_t other = CreateRole(uin, "Villain", 2002).roleid();
	ASSERT_EQ(Enter(other).retcode(), 0u);
	EXPECT_EQ(Stars(Progress(1), 101, 60102), -1);
	EXPECT_EQ(Fight(101, 60101).energy(), StartingEnergy - 6) << "its own energy";

	session = hero;
	EXPECT_EQ(Stars(Progress(1), 101, 60102), 0);
	EXPECT_EQ(role().base.energy(), StartingEnergy - 6);

	// Without a session no command acts on any role.
	session.clear();
	const Common::MsgCopyLevelFightReq fight = Challenge(101, 60101);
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
	const std::vector<uint32_t> &known = LocalGameWorld::ErrorNumbers();
	for(uint32_t error : {CampaignCommands::LevelLockedError, CampaignCommands::EnergyShortError,
			CampaignCommands::NoFormationError, CampaignCommands::DungeonClosedError, CampaignCommands::NoTriesError})
	{
		SCOPED_TRACE(error);
		const std::string key = std::to_string(error);
		EXPECT_NE(LanguageConfig::GetInstance()->FindLang(key), key) << "the client shows the number itself";
		EXPECT_NE(std::find(known.begin(), known.end(), error), known.end()) << "the world knows its refusals";
		LocalGameWorld::ErrorReply(error);
	}
	EXPECT_FALSE(log.contains("not one of the world's numbers"));
}
