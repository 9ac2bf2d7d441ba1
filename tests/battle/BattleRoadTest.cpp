#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FightScene.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/core/ClientConfig.h"
#include "Classes/core/Hub.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/TableLoader.h"
#include "Classes/login/MainScene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Director.h"
#include "tests/battle/BattleRecorder.h"
#include "tests/battle/BattleSteps.h"
#include "tests/battle/GoldenLog.h"
#include "tests/support/AppHarness.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/FightReportBuilder.h"
#include "tests/support/RoadSteps.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The whole game, launched headless from its composition root against the
// fake game server, with the battle's test files before the shipped
// resources, signed in and standing in a new hub.
class BattleRoadTest : public ClientFixture
{
protected:
	BattleRoadTest()
		: ClientFixture([](HarnessOptions &options) {
			options.resourceRoots = {std::string(SOURCE_ROOT) + "/tests/battle/fixtures", AppHarness::shippedResources()};
		})
	{
	}

	void SetUp() override
	{
		ASSERT_NO_FATAL_FAILURE(Start());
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
		Exchange();
		ASSERT_TRUE(Hub::Running());
		server().clearRequests();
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
		ASSERT_NO_FATAL_FAILURE(Exchange());
		ASSERT_TRUE(recorder.runUntil([] {
			FightScene *battle = BattleRecorder::RunningBattle();
			return battle && battle->getSceneLogic() &&
				battle->getSceneLogic()->getState() == FightSceneLogic::StateGameOver;
		}, 120)) << recorder.text();
		recorder.stepSeconds(2);
	}

	// The panels the hub reopens after a battle, as named stand-ins, so a
	// test sees which one came back.
	static void SupplyReturnPanels()
	{
		for(const auto &[panel, name] : {std::make_pair(HubPanel::SelectLevels, "selectlevels"),
				std::make_pair(HubPanel::XianTuPanel, "xiantupanel"), std::make_pair(HubPanel::ChuangXian, "chuangxian")})
		{
			const std::string named = name;
			HubLinks::GetInstance().SetPanel(panel, [named] {
				eng::RefPtr<eng::Node> node = eng::Node::create();
				node->setName(named);
				return node;
			});
		}
	}

	// A one-attack fight of `type` started as its reply handler starts it,
	// played to its result panel and continued from it as a player would.
	// The hub that came back, or null.
	MainScene *FightAndContinue(int type)
	{
		FightReportBuilder report;
		report.Own(101, 2001, 1, 500).Enemy(201, 2002, 1, 300).Result(2);
		report.Round().Attack(101, 1001).Hit(201, 240, 60);
		server().clearRequests();
		BattleSteps::StartFromReport(report.Get(), type);
		Exchange();
		return dynamic_cast<MainScene *>(RoadSteps::FinishBattle(*this));
	}

	BattleRecorder recorder;
};

TEST_F(BattleRoadTest, AReportPlaysFromTheHubToTheEndOfTheBattle)
{
	PlayerCard::GetAttribute()->newtaskid = 10;
	ASSERT_NO_FATAL_FAILURE(Play("two_rounds"));
	EXPECT_FALSE(Hub::Current()) << "the hub went when the battle came";

	FightScene *battle = BattleRecorder::RunningBattle();
	ASSERT_TRUE(battle && battle->getCardLayer());
	EXPECT_EQ(battle->getCardLayer()->getFightIndex(), 3) << "every attack of the report played";
	EXPECT_EQ(recorder.grep("state 2").size(), 4u) << "the approach and three attacks";
	const std::vector<int> sent = Sent();
	ASSERT_EQ(sent, std::vector<int>({Common::MSG_NEWTASK_REQ})) << "one tutorial step, nothing else";
	auto step = server().findLast(Common::MSG_NEWTASK_REQ);
	ASSERT_TRUE(step && step->as<Common::MsgNewTaskReq>());
	EXPECT_EQ(step->as<Common::MsgNewTaskReq>()->nums(), 11u);
}

TEST_F(BattleRoadTest, ThreeRoundsWithASkillOnItsOwnRowPlayAsTheirLogSays)
{
	ASSERT_NO_FATAL_FAILURE(Play("three_rounds"));
	FightScene *battle = BattleRecorder::RunningBattle();
	ASSERT_TRUE(battle && battle->getCardLayer());
	EXPECT_EQ(battle->getCardLayer()->getFightIndex(), 7);
	EXPECT_TRUE(battle->getCardLayer()->getEnemyGroup().empty()) << "every enemy fell, one to its own skill";
	EXPECT_EQ(battle->getCardLayer()->getPlayerGroup().size(), 2u);
	EXPECT_EQ(recorder.text(), GoldenLog::Kept("three_rounds", recorder.text()));
}

TEST_F(BattleRoadTest, ContinueReturnsToAHubThatReopensThePanelOfTheFight)
{
	struct Case
	{
		int type;
		int campaignTag, activityTag;
		const char *panel;   // reopened at z 100, or null
		bool arenaRequest;
		const char *why;
	};
	const Case cases[] = {
		{1, LAYER_SELECT_LEVELS, 0, "selectlevels", false, "a campaign stage returns to its level select"},
		{1, LAYER_XIANTU, 0, "xiantupanel", false, "a chapter's last stage won returns to the chapter map"},
		{3, LAYER_XIANZHAN, 0, nullptr, true, "the arena returns through its ranking request"},
		{2, 0, LAYER_CHUANGXIAN, "chuangxian", false, "an activity dungeon returns to the dungeons"},
	};
	SupplyReturnPanels();
	PlayerCard::GetAttribute()->level = 5;
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// What the fight's reply handler leaves for the hub.
		HubLinks::GetInstance().campaign.returnLayerTag = c.campaignTag;
		HubLinks::GetInstance().activity.returnLayerTag = c.activityTag;
		if(c.arenaRequest)
			server().answer(Common::MSG_ARENA_LIST_REQ,
				FakeReply::message(Common::MSG_ARENA_LIST_RSP, Common::MsgArenaRsp()));
		eng::AudioEngine::getInstance().reset();

		MainScene *hub = FightAndContinue(c.type);
		ASSERT_TRUE(hub) << "a new hub runs";
		EXPECT_EQ(FightScene::s_fightScene, nullptr) << "the battle is gone";
		for(const char *panel : {"selectlevels", "xiantupanel", "chuangxian"})
		{
			eng::Node *node = hub->getChildByName(panel);
			const bool expected = c.panel && std::string(c.panel) == panel;
			ASSERT_EQ(node != nullptr, expected) << panel;
			EXPECT_TRUE(!node || node->getZOrder() == 100) << panel;
		}
		const std::vector<int> sent = Sent();
		EXPECT_EQ(std::count(sent.begin(), sent.end(), Common::MSG_ARENA_LIST_REQ), c.arenaRequest ? 1 : 0);
		EXPECT_EQ(HubLinks::GetInstance().campaign.returnLayerTag, 0);
		EXPECT_EQ(HubLinks::GetInstance().activity.returnLayerTag, 0);

		// The battle's music stopped before the hub's began.
		const std::vector<eng::AudioEngine::Call> calls = eng::AudioEngine::getInstance().getCalls();
		auto battleMusic = std::find_if(calls.begin(), calls.end(), [](const eng::AudioEngine::Call &call) {
			return call.operation == "playBackgroundMusic" && call.file.find("fs_bg_") != std::string::npos;
		});
		ASSERT_NE(battleMusic, calls.end());
		auto stopped = std::find_if(battleMusic, calls.end(),
			[](const eng::AudioEngine::Call &call) { return call.operation == "stopBackgroundMusic"; });
		auto hubMusic = std::find_if(stopped, calls.end(), [](const eng::AudioEngine::Call &call) {
			return call.operation == "playBackgroundMusic" && call.file == "music/main_bg.mp3";
		});
		EXPECT_NE(hubMusic, calls.end());
	}
}

TEST_F(BattleRoadTest, TheHubAfterTheBattleShowsTheLevelUpForAGainOfOne)
{
	struct Case
	{
		int campaignGain, activityGain;
		bool popup;
		const char *why;
	};
	const Case cases[] = {
		{1, 0, true, "a campaign fight gained one level"},
		{0, 1, true, "an activity fight gained one level"},
		{2, 0, false, "two levels at once show nothing"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		HubLinks::GetInstance().campaign.levelGain = c.campaignGain;
		HubLinks::GetInstance().activity.levelGain = c.activityGain;
		MainScene *hub = FightAndContinue(1);
		ASSERT_TRUE(hub);
		EXPECT_EQ(hub->getLevelUpLayer() != nullptr, c.popup);
		if(c.popup)
		{
			EXPECT_EQ(HubLinks::GetInstance().campaign.levelGain, 0);
			EXPECT_EQ(HubLinks::GetInstance().activity.levelGain, 0);
		}
		HubLinks::GetInstance().campaign.levelGain = 0;
	}
}

} // namespace
