/*
 * Plays the opening animation with engine actions and ends it with a single timer. The constructor
 * puts the sheet into the frame cache before init asks for the letters by frame name, and the
 * destructor takes it out again. init builds the black screen, spark and letters and starts the
 * timer, while the side images stay empty until initHeardImage replaces them. gotoNextView then
 * hands control to the scene logic, which it finds through the battle the panel is attached to.
 */
#include "Classes/battle/FSBeginAnimPanel.h"

#include "Classes/battle/FightScene.h"
#include "Classes/battle/FightSceneLogic.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

eng::RefPtr<FSBeginAnimPanel> FSBeginAnimPanel::create()
{
	return make<FSBeginAnimPanel>();
}

FSBeginAnimPanel::FSBeginAnimPanel()
{
	eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(Sheet);
}

FSBeginAnimPanel::~FSBeginAnimPanel()
{
	eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(Sheet);
}

bool FSBeginAnimPanel::init()
{
	if(!eng::Layer::init())
		return false;
	blackLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255));
	addChild(blackLayer);

	// The spark comes from the first skill sheet, loaded by state 0.
	sparkSprite = eng::Sprite::createWithSpriteFrameName("hit_1001_3.png");
	// Anchored at its upper right corner, the spark grows down and to the left from (660, 500).
	sparkSprite->setAnchorPoint(eng::Vec2(1, 1));
	sparkSprite->setPosition(660, 500);
	sparkSprite->setScale(0);
	// Scale 0 hides the spark while it waits. It is full size at 0.32 s, just after the left
	// letter lands at 0.1 + 0.2 = 0.3 s; the right letter follows at 0.4 s.
	sparkSprite->runAction(eng::Sequence::create({eng::DelayTime::create(0.22f),
		eng::EaseSineIn::create(eng::ScaleTo::create(0.1f, 1.0f))}));
	addChild(sparkSprite);

	vsLeftSprite = eng::Sprite::createWithSpriteFrameName("VS1.png");
	vsLeftSprite->setPosition(440, 320);
	setTextAnima(0.1f, vsLeftSprite);
	addChild(vsLeftSprite);

	vsRightSprite = eng::Sprite::createWithSpriteFrameName("VS2.png");
	vsRightSprite->setPosition(520, 320);
	setTextAnima(0.2f, vsRightSprite);
	addChild(vsRightSprite);

	rightImage = eng::Sprite::create();
	leftImage = eng::Sprite::create();
	addChild(rightImage);
	addChild(leftImage);

	scheduleOnce(&FSBeginAnimPanel::gotoNextView, Lifetime);
	return true;
}

void FSBeginAnimPanel::initHeardImage(int, int)
{
	// The side images cross: the right one ends on the left half.
	for(eng::Sprite *old : {rightImage.get(), leftImage.get()})
		if(old)
			old->removeFromParentAndCleanup(true);
	rightImage = eng::Sprite::create(RightImage);
	rightImage->setPosition(1140, 320);
	rightImage->setScale(1.0f);
	// The back-out easing runs past the target and returns, so the image swings a little beyond x
	// 180 before it rests there.
	rightImage->runAction(eng::EaseBackOut::create(eng::MoveTo::create(1.0f, eng::Vec2(180, 320))));
	addChild(rightImage, 1);
	leftImage = eng::Sprite::create(LeftImage);
	leftImage->setPosition(-180, 320);
	leftImage->setScale(1.0f);
	leftImage->runAction(eng::EaseBackOut::create(eng::MoveTo::create(1.0f, eng::Vec2(800, 320))));
	addChild(leftImage, 1);
}

void FSBeginAnimPanel::setTextAnima(float delay, eng::Sprite *sprite)
{
	if(!sprite)
		return;
	// Set at once and not as part of the action, or the sprite would stand there in full during
	// the delay.
	sprite->setOpacity(0);
	sprite->setScale(3.0f);
	sprite->runAction(eng::Sequence::create({eng::DelayTime::create(delay),
		eng::Spawn::create({eng::ScaleTo::create(0.2f, 1.0f), eng::FadeTo::create(0.2f, 255)})}));
}

void FSBeginAnimPanel::gotoNextView(float)
{
	// Removing the panel may free it: the approach starts first, from the
	// battle the panel still belongs to.
	eng::RefPtr<FSBeginAnimPanel> keep(this);
	// Without a battle or its scene logic no approach is started, but the panel still leaves.
	if(FightScene *scene = FightScene::of(this))
		if(FightSceneLogic *logic = scene->getSceneLogic())
			logic->gotoStateApproach();
	removeFromParentAndCleanup(true);
}
