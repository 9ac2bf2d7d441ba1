#include "tests/battle/BattleWorld.h"

#include "tests/battle/BattleSteps.h"

#include "Classes/battle/BattleFeature.h"
#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FightSceneGUI.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/battle/GameCard.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/CoreState.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/SkillConfig.h"
#include "engine/input/TouchRouter.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RandomSource.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/support/PendingWork.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"

std::string BattleWorld::Fixtures()
{
	return std::string(SOURCE_ROOT) + "/tests/battle/fixtures";
}

std::string BattleWorld::Shipped()
{
	return std::string(SOURCE_ROOT) + "/resources";
}

void BattleWorld::SetUp()
{
	savedRoots = eng::FileUtils::getInstance().getSearchRoots();
	eng::FileUtils::getInstance().setSearchRoots(Roots());
	Clean();
	ASSERT_TRUE(CardsItemConfig::GetInstance()->init());
	ASSERT_TRUE(SkillConfig::GetInstance()->init());
	eng::RandomSource::getInstance().seed(1);
	NewPlayer::isNewPlayer = false;
	PlayerCard::GetAttribute()->newtaskid = 60;
	BattleFeature::Link(HubLinks::GetInstance());

	hub = eng::Scene::create();
	hub->setName("hub");
	eng::Director::getInstance().runWithScene(hub);
	recorder = std::make_unique<BattleRecorder>();
}

void BattleWorld::TearDown()
{
	PendingWork::ExpectNone();
	recorder.reset();
	hub = nullptr;
	Clean();
	eng::FileUtils::getInstance().setSearchRoots(savedRoots);
}

void BattleWorld::Clean()
{
	eng::HttpClient::destroyInstance();
	eng::Director::getInstance().reset();
	BattleFeature::Reset();
	CoreState::Reset();
	eng::UserDefault::getInstance().reset();
	eng::AudioEngine::getInstance().reset();
	eng::RandomSource::getInstance().reset();
	server.reset();
}

void BattleWorld::LoadResultTables()
{
	ASSERT_TRUE(LanguageConfig::GetInstance()->init("zh-cn"));
	ASSERT_TRUE(LevelsItemConfig::GetInstance()->init());
	ASSERT_TRUE(GoodsItemsConfig::GetInstance()->init());
}

void BattleWorld::LinkStandInHub()
{
	HubLinks::GetInstance().SetHubFactory([this] {
		++hubsBuilt;
		return eng::RefPtr<eng::Scene>(eng::Node::make<StandInHub>());
	});
}

void BattleWorld::ConnectServer()
{
	server = std::make_unique<FakeGameServer>();
	ASSERT_TRUE(server->isRunning());
	server->answerAlways(Common::MSG_NEWTASK_REQ, FakeReply::message(Common::MSG_NEWTASK_RSP, Common::MsgNewTaskRsp()));
	NetManager::GetInstance()->init(server->getUrl());
}

FakeGameServer &BattleWorld::Server()
{
	return *server;
}

void BattleWorld::Start(const Common::MsgFightBeginNotify &fight, int type, BattleStart::Context context)
{
	BattleSteps::StartFromReport(fight, type, {}, std::move(context));
}

Common::MsgFightBeginNotify BattleWorld::Report(const std::string &name)
{
	Common::MsgFightBeginNotify fight;
	std::string error;
	EXPECT_TRUE(FightReportBuilder::Load(Fixtures() + "/reports/" + name + ".txtpb", fight, error)) << error;
	return fight;
}

FightSceneLogic *BattleWorld::Logic() const
{
	FightScene *battle = Battle();
	return battle ? battle->getSceneLogic() : nullptr;
}

CardLayer *BattleWorld::Rows() const
{
	FightScene *battle = Battle();
	return battle ? battle->getCardLayer() : nullptr;
}

GameCard *BattleWorld::Card(bool playerSide, int idx) const
{
	CardLayer *layer = Rows();
	if(!layer)
		return nullptr;
	for(const auto &card : playerSide ? layer->getPlayerGroup() : layer->getEnemyGroup())
		if(card->cardInfo.idx == idx)
			return card;
	return nullptr;
}

bool BattleWorld::PlayTo(int state, double limit)
{
	return recorder->runUntil([this, state] { return Logic() && Logic()->getState() == state; }, limit);
}

void BattleWorld::Leave()
{
	eng::Director::getInstance().replaceScene(eng::Scene::create());
	recorder->stepFrames(2);
	EXPECT_EQ(FightScene::s_fightScene, nullptr) << "the battle layer went with its scene";
}

void BattleWorld::Touch(float fromX, float fromY, float toX, float toY)
{
	eng::TouchRouter &router = eng::Director::getInstance().getTouchRouter();
	router.touchBegan(1, eng::Vec2(fromX, fromY));
	if(fromX != toX || fromY != toY)
		router.touchMoved(1, eng::Vec2(toX, toY));
	router.touchEnded(1, eng::Vec2(toX, toY));
}

void BattleWorld::TouchSkip()
{
	Touch(900, 320, 900, 320);
}
