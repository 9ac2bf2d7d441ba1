#include "Classes/battle/FightScene.h"

#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FSBackGround.h"
#include "Classes/battle/FSBeginAnimPanel.h"
#include "Classes/battle/FightSceneGUI.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/core/NewPlayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {

constexpr const char *LoadingText = "ui/fightscene/fs_loading_text.png";

} // namespace

// The skill animations take their frames from these (there are no sheets
// for 1003 and 1005).
const char *const FightScene::Sheets[10] = {
	"ui/fightscene/fs_cardFrame.plist",
	"ui/fightscene/skill/skill_1001.plist",
	"ui/fightscene/skill/skill_1002.plist",
	"ui/fightscene/skill/skill_1004.plist",
	"ui/fightscene/skill/skill_1006.plist",
	"ui/fightscene/skill/skill_1007.plist",
	"ui/fightscene/skill/skill_1008.plist",
	"ui/fightscene/skill/skill_1009.plist",
	"ui/fightscene/skill/skill_1010.plist",
	"ui/fightscene/skill/skill_1011.plist",
};

FightScene *FightScene::s_fightScene = nullptr;
FightScene::ResultPanelFactory FightScene::resultPanelFactory;

FightScene *FightScene::sharedFightScene()
{
	if(!s_fightScene)
	{
		eng::RefPtr<FightScene> layer = make<FightScene>();
		s_fightScene = layer.get();
	}
	return s_fightScene;
}

eng::RefPtr<eng::Scene> FightScene::scene()
{
	eng::RefPtr<eng::Scene> scene = eng::Scene::create();
	scene->addChild(sharedFightScene());
	return scene;
}

FightScene *FightScene::of(const eng::Node *node)
{
	return node ? node->findAncestor<FightScene>() : nullptr;
}

FightScene *FightScene::OnRunningScene()
{
	eng::Scene *running = eng::Director::getInstance().getRunningScene();
	if(!running)
		return nullptr;
	for(eng::Node *child : running->getChildren())
		if(auto *battle = dynamic_cast<FightScene *>(child))
			return battle;
	return nullptr;
}

void FightScene::DetachShared()
{
	s_fightScene = nullptr;
}

void FightScene::SetResultPanelFactory(ResultPanelFactory factory)
{
	resultPanelFactory = std::move(factory);
}

FightScene::FightScene()
{
	eng::TextureCache::getInstance().removeAllTextures();
}

FightScene::~FightScene()
{
	sceneMusic.stopBackGroundMusic();
	eng::TextureCache::getInstance().removeAllTextures();
	if(s_fightScene == this)
		s_fightScene = nullptr;
}

bool FightScene::init()
{
	if(!eng::Layer::init())
		return false;
	setTouchPriority(TouchPriority);
	setSwallowsTouches(true);
	setTouchEnabled(true);
	return true;
}

void FightScene::initBackGround(int kind)
{
	if(backGround)
		backGround->removeFromParentAndCleanup(true);
	backGround = FSBackGround::create();
	backGround->initAttr(kind);
	addChild(backGround, BackGroundZ);
}

void FightScene::initFightInfo(std::vector<FS_CardInfo> player, std::vector<FS_CardInfo> enemy,
	std::vector<FS_FightInfo> fights)
{
	playerCardInfos = std::move(player);
	enemyCardInfos = std::move(enemy);
	fightInfos = std::move(fights);
}

void FightScene::initJingJiChangRank(int rank, int score)
{
	jingJiChangRank = rank;
	jingJiChangScore = score;
}

void FightScene::setStart()
{
	if(sceneLogic)
	{
		eng::log("FightScene: the battle is set up already; a second start is refused");
		return;
	}
	sceneLogic = FightSceneLogic::create();
	addChild(sceneLogic);
	sceneLogic->gotoStateLoading();
	sceneMusic.preLoad();
	// Every battle is one tutorial step, inside the tutorial or not.
	NewPlayer::updateIndex();
}

void FightScene::loadingRes()
{
	if(resLoaded)
		return;
	for(const char *sheet : Sheets)
		eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
	resLoaded = true;
}

void FightScene::showLoading()
{
	if(loadingLayer)
		return;
	loadingLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255));
	eng::RefPtr<eng::Sprite> text = eng::Sprite::create(LoadingText);
	text->setPosition(480, 320);
	loadingLayer->addChild(text);
	addChild(loadingLayer);
}

void FightScene::hideLoading()
{
	if(!loadingLayer)
		return;
	eng::RefPtr<eng::LayerColor> leaving = std::move(loadingLayer);
	leaving->setZOrder(-1);
	leaving->removeFromParentAndCleanup(true);
}

void FightScene::showBeginAnim()
{
	// Both sides hold a card: the entry refuses a battle without.
	const int own = playerCardInfos.empty() ? 0 : playerCardInfos.front().cardid;
	const int enemy = enemyCardInfos.empty() ? 0 : enemyCardInfos.front().cardid;
	beginAnimPanel = FSBeginAnimPanel::create();
	beginAnimPanel->initHeardImage(own, enemy);
	addChild(beginAnimPanel);
}

void FightScene::showApproach()
{
	// The opening panel removes itself once the approach has started.
	beginAnimPanel = nullptr;
	sceneGUI = FightSceneGUI::create();
	sceneGUI->setZOrder(CardLayerZ);
	addChild(sceneGUI);
	cardLayer = CardLayer::create();
	cardLayer->setZOrder(CardLayerZ);
	// In the tree first: the rows reach the background through it.
	addChild(cardLayer);
	cardLayer->initCardArray(playerCardInfos, enemyCardInfos);
	// The rows take the list over: a long report is not held twice.
	cardLayer->initFightInfo(std::move(fightInfos));
	fightInfos.clear();
}

void FightScene::showGameOver()
{
	if(gameOverPanel || !resultPanelFactory)
		return;
	gameOverPanel = resultPanelFactory(*this);
	if(gameOverPanel)
		addChild(gameOverPanel, ResultPanelZ);
}

bool FightScene::inForwardedState() const
{
	if(!sceneGUI || !sceneLogic)
		return false;
	const int state = sceneLogic->getState();
	return state == FightSceneLogic::StateApproach || state == FightSceneLogic::StateFighting;
}

bool FightScene::onTouchBegan(eng::Touch *touch)
{
	if(inForwardedState())
		sceneGUI->onTouchBegin(touch);
	return true;
}

void FightScene::onTouchMoved(eng::Touch *touch)
{
	if(inForwardedState())
		sceneGUI->onTouchMove(touch);
}

void FightScene::onTouchEnded(eng::Touch *touch)
{
	if(inForwardedState())
		sceneGUI->onTouchEnd(touch);
}

void FightScene::onEnter()
{
	eng::Layer::onEnter();
	sceneMusic.playerBackGroundMusic();
}

void FightScene::onExit()
{
	eng::Layer::onExit();
	sceneMusic.stopBackGroundMusic();
}
