#include "Classes/battle/FightSceneGUI.h"

#include "Classes/battle/FightScene.h"
#include "Classes/battle/FightSceneLogic.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

eng::RefPtr<FightSceneGUI> FightSceneGUI::create()
{
	return make<FightSceneGUI>();
}

bool FightSceneGUI::init()
{
	if(!eng::Layer::init())
		return false;
	setZOrder(2);
	jumpSprite = eng::Sprite::create(JumpImage);
	jumpSprite->setPosition(900, 320);
	addChild(jumpSprite);
	return true;
}

void FightSceneGUI::gotoGameOver()
{
	if(FightScene *scene = FightScene::of(this))
		if(FightSceneLogic *logic = scene->getSceneLogic())
			logic->gotoStateGameOver();
}

void FightSceneGUI::onTouchEnd(eng::Touch *touch)
{
	if(!touch || !jumpSprite)
		return;
	if(jumpSprite->boundingBox().containsPoint(convertToNodeSpace(touch->getLocation())))
		gotoGameOver();
}
