#include "Classes/battle/BattleFeature.h"
#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FightScene.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/ClientConfig.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/JniFunctions.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/SkillConfig.h"
#include "Classes/core/SystemLayer.h"
#include "Classes/core/TableLoader.h"
#include "Classes/core/WaittingManager.h"
#include "tests/battle/BattleRecorder.h"
#include "tests/battle/BattleSteps.h"
#include "tests/battle/FightReportBuilder.h"
#include "tests/battle/GoldenLog.h"
#include "tests/support/AppHarness.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"

#include <gtest/gtest.h>


namespace {

// The whole client, launched headless against the fake game server, with
// the battle linked the way the composition root links it.
class BattleRoadTest : public ::testing::Test
{
protected:
	BattleRoadTest() : harness(Options())
	{
		harness.addCleanup([] {
			BattleFeature::Reset();
			HubLinks::Destroy();
			NewPlayer::Reset();
			NetManager::Destroy();
			WaittingManager::Destroy();
			SystemLayer::Destroy();
			LayerManager::Destroy();
			PlayerCard::Destroy();
			ClientConfig::Destroy();
			GameConfig::Destroy();
			LanguageConfig::Destroy();
			CardsItemConfig::Destroy();
			SkillConfig::Destroy();
		});
		harness.server().answerAlways(Common::MSG_NEWTASK_REQ,
			FakeReply::message(Common::MSG_NEWTASK_RSP, Common::MsgNewTaskRsp()));
	}

	static HarnessOptions Options()
	{
		HarnessOptions options;
		options.factory = [] {
			AppDelegate::Features features;
			features.list = {Feature{"BattleFeature", BattleFeature::AddReplyRows, BattleFeature::Link, BattleFeature::Reset}};
			return std::make_unique<AppDelegate>(features);
		};
		options.bridgeClassPath = JavaBridgeClass;
		options.resourceRoots = {std::string(SOURCE_ROOT) + "/tests/battle/fixtures", AppHarness::shippedResources()};
		return options;
	}

	void SetUp() override
	{
		ASSERT_TRUE(harness.boot());
		TableLoader::GetInstance()->Wait();
		// The server the client signs in to.
		std::list<Server> servers;
		ClientConfig::Instance()->GetServerList(servers);
		ASSERT_FALSE(servers.empty());
		NetManager::GetInstance()->init(servers.front().value);
	}

	// The report of fixtures/reports/<name>.txtpb started as a campaign reply
	// would start it, played to the battle's end and two seconds more.
	void Play(const std::string &name)
	{
		Common::MsgFightBeginNotify fight;
		std::string error;
		ASSERT_TRUE(FightReportBuilder::Load(std::string(SOURCE_ROOT) + "/tests/battle/fixtures/reports/" + name +
			".txtpb", fight, error)) << error;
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
	NewPlayer::isNewPlayer = true;
	ASSERT_NO_FATAL_FAILURE(Play("two_rounds"));

	FightScene *battle = BattleRecorder::RunningBattle();
	EXPECT_EQ(battle->getCardLayer()->getFightIndex(), 3) << "every attack of the report played";
	EXPECT_EQ(recorder.grep("state 2").size(), 4u) << "the approach and three attacks";
	const std::vector<int> sent = harness.server().getCommands();
	ASSERT_EQ(sent, std::vector<int>({Common::MSG_NEWTASK_REQ})) << "one tutorial step, nothing else";
	EXPECT_EQ(harness.server().findLast(Common::MSG_NEWTASK_REQ)->as<Common::MsgNewTaskReq>()->nums(), 11u);
	EXPECT_TRUE(harness.server().getUnscripted().empty());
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
