/*
 * Gives each test a battle world of its own on top of process-wide singletons: clean state, loaded
 * card and skill tables, a bare hub scene and a recorder. Tests then start a report, play it to a
 * state and look at the rows, the drawing or the log. Because the singletons outlive a test, the
 * same cleaning runs before and after it. The helpers that advance frames go through the recorder,
 * so they work only after the setup and their changes reach its log.
 */
#include "tests/battle/BattleWorld.h"

#include "tests/battle/BattleSteps.h"

#include "Classes/battle/BattleFeature.h"
#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FSBackGround.h"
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
#include "engine/scene/LayerColor.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/PendingWork.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"

#include <memory>

namespace {

// Lists the drawn nodes a player would notice, in drawing order.
class DrawList : public eng::Renderer
{
public:
	// Keeps a reference to the caller's list, which must outlive this renderer.
	explicit DrawList(std::vector<std::string> &out) : out(out) {}
	void draw(const eng::Node &node, const eng::AffineTransform &) override
	{
		// A sprite with any other texture lists nothing, and the later branches are reached only
		// by nodes that are not sprites. A color layer counts as a cover only when fully opaque
		// and at least 960 by 640, so one still fading in is left out.
		if(const auto *sprite = dynamic_cast<const eng::Sprite *>(&node))
		{
			const std::string texture = sprite->getTextureName();
			if(texture == FSBackGround::Picture)
				out.push_back("background");
			else if(texture == FightSceneGUI::JumpImage)
				out.push_back("skip");
		}
		else if(dynamic_cast<const GameCard *>(&node))
			out.push_back("card");
		else if(dynamic_cast<const eng::LayerColor *>(&node) && node.getOpacity() == 255 &&
			node.getContentSize().width >= 960 && node.getContentSize().height >= 640)
			out.push_back("cover");
	}

private:
	std::vector<std::string> &out;
};

} // namespace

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
	// Saved before the fixture roots replace them, for TearDown to put back.
	savedRoots = eng::FileUtils::getInstance().getSearchRoots();
	eng::FileUtils::getInstance().setSearchRoots(Roots());
	// Cleaning resets the director and the random source, so it must come before the seed and the
	// scene set below.
	Clean();
	ASSERT_TRUE(CardsItemConfig::GetInstance()->init());
	ASSERT_TRUE(SkillConfig::GetInstance()->init());
	// A fixed seed gives every test the same random sequence, which logs compared line by line
	// depend on.
	eng::RandomSource::getInstance().seed(1);
	NewPlayer::isNewPlayer = false;
	PlayerCard::GetAttribute()->newtaskid = 60;
	BattleFeature::Link(HubLinks::GetInstance());

	hub = eng::Scene::create();
	hub->setName("hub");
	eng::Director::getInstance().runWithScene(hub);
	// Made last: it takes its time zero and its count of earlier sounds at this moment.
	recorder = std::make_unique<BattleRecorder>();
}

void BattleWorld::TearDown()
{
	// Checked before Clean() destroys the HTTP client.
	PendingWork::ExpectNone();
	// The recorder and the hub pointer hold references to nodes, so both let go before the
	// director is reset.
	recorder.reset();
	hub = nullptr;
	Clean();
	eng::FileUtils::getInstance().setSearchRoots(savedRoots);
}

void BattleWorld::Clean()
{
	// The client goes first and the fake server last, so the server is still there while its
	// client is torn down.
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
	// The factory captures this fixture and counts each hub it builds, so it must not be called
	// once the test object is gone.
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

// Valid only after ConnectServer(); before that there is no server to refer to.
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
	// A fatal assertion cannot be used in a function that returns a value, so a failed load is
	// reported here and the test goes on with whatever was read.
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

// Null without card rows, and also once the card has left its row, as a fallen one does.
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
	// The logic is looked up afresh each frame, since the battle may not run yet when the wait
	// begins. The state must match exactly at the end of a frame; one entered and left within a
	// single frame is missed.
	if(!recorder->runUntil([this, state] { return Logic() && Logic()->getState() == state; }, limit))
		return false;
	// From the approach on the battle has its rows: callers use them at once.
	if(state >= FightSceneLogic::StateApproach && !Rows())
	{
		ADD_FAILURE() << "state " << state << " without the card rows";
		return false;
	}
	return true;
}

void BattleWorld::Leave()
{
	eng::Director::getInstance().replaceScene(eng::Scene::create());
	// These frames let the new scene take over. They also let the recorder see that the battle is
	// gone and release the effect nodes it was holding.
	recorder->stepFrames(2);
	EXPECT_EQ(FightScene::s_fightScene, nullptr) << "the battle layer went with its scene";
}

std::vector<std::string> BattleWorld::DrawFrame()
{
	std::vector<std::string> drawn;
	eng::Director::getInstance().setRenderer(std::make_unique<DrawList>(drawn));
	recorder->step();
	// The renderer refers to the local list, so it is removed before the list is returned.
	eng::Director::getInstance().setRenderer(nullptr);
	return drawn;
}

void BattleWorld::Touch(float fromX, float fromY, float toX, float toY)
{
	eng::TouchRouter &router = eng::Director::getInstance().getTouchRouter();
	router.touchBegan(1, eng::Vec2(fromX, fromY));
	// Equal start and end points make a plain tap with no move event between touch and release.
	if(fromX != toX || fromY != toY)
		router.touchMoved(1, eng::Vec2(toX, toY));
	router.touchEnded(1, eng::Vec2(toX, toY));
}

void BattleWorld::TouchSkip()
{
	Touch(900, 320, 900, 320);
}
