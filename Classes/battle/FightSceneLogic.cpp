#include "Classes/battle/FightSceneLogic.h"

#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FightScene.h"

eng::RefPtr<FightSceneLogic> FightSceneLogic::create()
{
	return make<FightSceneLogic>();
}

bool FightSceneLogic::init()
{
	if(!eng::Node::init())
		return false;
	scheduleUpdate();
	return true;
}

FightScene *FightSceneLogic::battle() const
{
	return FightScene::of(this);
}

void FightSceneLogic::gotoStateLoading()
{
	state = StateLoading;
	if(FightScene *scene = battle())
		scene->showLoading();
}

void FightSceneLogic::update(float)
{
	if(state != StateLoading)
		return;
	FightScene *scene = battle();
	if(!scene)
		return;
	scene->loadingRes();
	scene->hideLoading();
	gotoStateBeginAnim();
}

void FightSceneLogic::gotoStateBeginAnim()
{
	state = StateBeginAnim;
	if(FightScene *scene = battle())
		scene->showBeginAnim();
}

void FightSceneLogic::gotoStateApproach()
{
	if(state != StateBeginAnim)
		return;
	state = StateApproach;
	if(FightScene *scene = battle())
		scene->showApproach();
	scheduleOnce(&FightSceneLogic::gotoStateNormal, static_cast<float>(approachTime));
}

void FightSceneLogic::gotoStateNormal(float)
{
	if(state != StateGameOver)
		state = StateFighting;
}

void FightSceneLogic::gotoStateGameOver()
{
	if(state == StateGameOver)
		return;
	state = StateGameOver;
	if(FightScene *scene = battle())
		scene->showGameOver();
}

void FightSceneLogic::updateFight(float)
{
	if(state != StateFighting || stepPending)
		return;
	stepPending = true;
	scheduleOnce(&FightSceneLogic::startFight, attackInterval);
}

void FightSceneLogic::startFight(float)
{
	// A step that was waiting when the player skipped stays unplayed: the
	// result panel covers the battle by then.
	if(state != StateFighting)
		return;
	FightScene *scene = battle();
	if(scene && scene->getCardLayer())
		scene->getCardLayer()->updateFight();
}
