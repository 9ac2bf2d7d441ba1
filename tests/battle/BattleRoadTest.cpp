#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FightScene.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/ClientConfig.h"
#include "Classes/core/Hub.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/JniFunctions.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/TableLoader.h"
#include "Classes/game/GameFeatures.h"
#include "engine/scene/Director.h"
#include "tests/battle/BattleRecorder.h"
#include "tests/battle/BattleSteps.h"
#include "tests/battle/FightReportBuilder.h"
#include "tests/battle/GoldenLog.h"
#include "tests/support/AppHarness.h"
#include "tests/support/PendingWork.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"

#include <gtest/gtest.h>


namespace {

// The whole game, launched headless from its composition root against the
// fake game server, signed in and standing in a new hub.
class BattleRoadTest : public ::testing::Test
{
protected:
	BattleRoadTest() : harness(Options())
	{
		harness.addCleanup(GameFeatures::ResetAll);
		harness.server().answerAlways(Common::MSG_NEWTASK_REQ,
			FakeReply::message(Common::MSG_NEWTASK_RSP, Common::MsgNewTaskRsp()));
	}

	static HarnessOptions Options()
	{
		HarnessOptions options;
		options.factory = [] { return std::make_unique<AppDelegate>(GameFeatures::ForStartUp()); };
		options.bridgeClassPath = JavaBridgeClass;
		options.resourceRoots = {std::string(SOURCE_ROOT) + "/tests/battle/fixtures", AppHarness::shippedResources()};
		return options;
	}

	void SetUp() override
	{
		ASSERT_TRUE(harness.boot());
		TableLoader::GetInstance()->Wait();
		// The server the player signed in to.
		std::list<Server> servers;
		ClientConfig::Instance()->GetServerList(servers);
		ASSERT_FALSE(servers.empty());
		NetManager::GetInstance()->init(servers.front().value);
		PlayerCard::GetAttribute()->newtaskid = 60;
		NewPlayer::isNewPlayer = false;
		eng::RefPtr<Hub> hub = HubLinks::GetInstance().MakeHub();
		ASSERT_TRUE(hub);
		eng::Director::getInstance().replaceScene(hub);
		harness.stepFrames(1);
		ASSERT_TRUE(harness.deliverAllReplies());
		ASSERT_TRUE(Hub::Running());
		harness.server().clearRequests();
	}

	void TearDown() override
	{
		PendingWork::ExpectNone();
		harness.shutdown();
		EXPECT_TRUE(harness.server().getUnscripted().empty());
	}

	// The report of fixtures/reports/<name>.txtpb started as a campaign reply
	// would start it, played to the battle's end and two seconds more.
	void Play(const std::string &name)
	{
		Common::MsgFightBeginNotify fight;
		std::string error;
		ASSERT_TRUE(FightReportBuilder::Load(std::string(SOURCE_ROOT) + "/tests/battle/fixtures/reports/" + name +
			".txtpb", fight, error)) << error;
		recorder = BattleRecorder();
		BattleSteps::StartFromReport(fight, 1);
		ASSERT_TRUE(harness.deliverAllReplies());
		ASSERT_TRUE(recorder.runUntil([] {
			FightScene *battle = BattleRecorder::RunningBattle();
			return battle && battle->getSceneLogic()->getState() == FightSceneLogic::StateGameOver;
		}, 120)) << recorder.text();
		recorder.stepSeconds(2);
	}

	AppHarness harness;
	BattleRecorder recorder;
};

TEST_F(BattleRoadTest, AReportPlaysFromTheHubToTheEndOfTheBattle)
{
	PlayerCard::GetAttribute()->newtaskid = 10;
	ASSERT_NO_FATAL_FAILURE(Play("two_rounds"));
	EXPECT_FALSE(Hub::Current()) << "the hub went when the battle came";

	FightScene *battle = BattleRecorder::RunningBattle();
	EXPECT_EQ(battle->getCardLayer()->getFightIndex(), 3) << "every attack of the report played";
	EXPECT_EQ(recorder.grep("state 2").size(), 4u) << "the approach and three attacks";
	const std::vector<int> sent = harness.server().getCommands();
	ASSERT_EQ(sent, std::vector<int>({Common::MSG_NEWTASK_REQ})) << "one tutorial step, nothing else";
	EXPECT_EQ(harness.server().findLast(Common::MSG_NEWTASK_REQ)->as<Common::MsgNewTaskReq>()->nums(), 11u);
}

TEST_F(BattleRoadTest, ThreeRoundsWithASkillOnItsOwnRowPlayAsTheirLogSays)
{
	ASSERT_NO_FATAL_FAILURE(Play("three_rounds"));
	FightScene *battle = BattleRecorder::RunningBattle();
	EXPECT_EQ(battle->getCardLayer()->getFightIndex(), 7);
	EXPECT_TRUE(battle->getCardLayer()->getEnemyGroup().empty()) << "every enemy fell, one to its own skill";
	EXPECT_EQ(battle->getCardLayer()->getPlayerGroup().size(), 2u);
	EXPECT_EQ(recorder.text(), GoldenLog::Kept("three_rounds", recorder.text()));
}

} // namespace
