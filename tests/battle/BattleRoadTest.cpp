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
		eng::RefPtr<eng::Scene> hub = HubLinks::GetInstance().MakeHub();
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
		for(const auto &[panel, name] : {std::make_pair(LAYER_SELECT_LEVELS, "selectlevels"),
				std::make_pair(LAYER_XIANTU, "xiantupanel"), std::make_pair(LAYER_CHUANGXIAN, "chuangxian")})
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
	// with what its kind hands over, played to its result panel and
	// continued from it as a player would. The hub that came back, or null.
	MainScene *FightAndContinue(int type, BattleStart::Context context = {})
	{
		FightReportBuilder report;
		report.Own(101, 2001, 1, 500).Enemy(201, 2002, 1, 300).Result(2);
		report.Round().Attack(101, 1001).Hit(201, 240, 60);
		server().clearRequests();
		BattleSteps::StartFromReport(report.Get(), type, {}, std::move(context));
		Exchange();
		return dynamic_cast<MainScene *>(RoadSteps::FinishBattle(*this));
	}

	// Where a fight's reply handler sends the hub back to.
	static BattleStart::Context Back(HubEntry reopen, bool inTutorial = false, int levelGain = 0)
	{
		BattleStart::Context context;
		context.back.reopen = std::move(reopen);
		context.back.inTutorial = inTutorial;
		context.back.levelGain = levelGain;
		return context;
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
	const HubRow *arena = HubLinks::GetInstance().FindHubRow("btn_xianzhan");
	ASSERT_TRUE(arena) << "the arena's button, which its fights return through";
	struct Case
	{
		int type;
		HubEntry back;
		const char *panel;   // reopened at z 100, or null
		bool arenaRequest;
		const char *why;
	};
	const Case cases[] = {
		{1, HubEntry::Panel(LAYER_SELECT_LEVELS, 100), "selectlevels", false,
			"a campaign stage returns to its level select"},
		{1, HubEntry::Panel(LAYER_XIANTU, 100), "xiantupanel", false,
			"a chapter's last stage won returns to the chapter map"},
		{3, arena->opens, nullptr, true, "the arena returns through its ranking request"},
		{2, HubEntry::Panel(LAYER_CHUANGXIAN, 100), "chuangxian", false, "an activity dungeon returns to the dungeons"},
		{4, HubEntry(), nullptr, false, "a spar returns to the hub alone"},
	};
	SupplyReturnPanels();
	PlayerCard::GetAttribute()->level = 5;
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		if(c.arenaRequest)
			server().answer(Common::MSG_ARENA_LIST_REQ,
				FakeReply::message(Common::MSG_ARENA_LIST_RSP, Common::MsgArenaRsp()));
		eng::AudioEngine::getInstance().reset();

		MainScene *hub = FightAndContinue(c.type, Back(c.back));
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
		EXPECT_TRUE(HubLinks::GetInstance().battleReturn.reopen.IsNone()) << "read once";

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

TEST_F(BattleRoadTest, AFightThatNeverStartedSendsTheNextHubNowhere)
{
	SupplyReturnPanels();
	// The reply had no enemy to show: the battle refuses it, the player stays.
	FightReportBuilder refused;
	refused.Own(101, 2001, 1, 500).Result(2);
	BattleSteps::StartFromReport(refused.Get(), 1, {}, Back(HubEntry::Panel(LAYER_SELECT_LEVELS, 100), false, 1));
	Exchange();
	ASSERT_TRUE(Hub::Running()) << "no battle came";

	// The next battle that plays carries no way back of its own: its hub
	// reopens nothing, and shows no level-up for the fight that never played.
	MainScene *hub = FightAndContinue(4);
	ASSERT_TRUE(hub);
	EXPECT_EQ(hub->getChildByName("selectlevels"), nullptr);
	EXPECT_EQ(hub->getLevelUpLayer(), nullptr);
}

TEST_F(BattleRoadTest, TheHubAfterTheBattleShowsTheLevelUpForAGainOfOne)
{
	struct Case
	{
		int type;
		int gain;
		bool popup;
		const char *why;
	};
	const Case cases[] = {
		{1, 1, true, "a campaign fight gained one level"},
		{2, 1, true, "an activity fight gained one level"},
		{1, 2, false, "two levels at once show nothing"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		MainScene *hub = FightAndContinue(c.type, Back(HubEntry(), false, c.gain));
		ASSERT_TRUE(hub);
		EXPECT_EQ(hub->getLevelUpLayer() != nullptr, c.popup);
		EXPECT_EQ(HubLinks::GetInstance().battleReturn.levelGain, c.popup ? 0 : c.gain);
	}
}

} // namespace
