/*
 * Plays a timed picture story and then waits for a touch to enter the game. init makes all the
 * sprites empty and schedules the later scenes; each scene clears the pictures before it, gives
 * its own sprites their frames and starts their slides or fades. The sprites belong to the layer
 * as children, and animSprites holds plain pointers that are nulled on removal. promptShown is the
 * gate: touches do nothing until gotoNextLayer sets it.
 */
#include "Classes/login/OpenAnimLayer.h"

#include "Classes/login/LoadingScene.h"
#include "Classes/login/LoginLogic.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstdio>

namespace {

const eng::Vec2 kCentre(480, 320);
// How far off the screen a sliding picture starts.
constexpr float kSlideDistance = 960;

} // namespace

eng::RefPtr<OpenAnimLayer> OpenAnimLayer::create()
{
	return eng::Node::make<OpenAnimLayer>();
}

OpenAnimLayer::OpenAnimLayer()
{
	// The sheet has to be loaded before the first scene asks for a frame by name, which already
	// happens in init; the destructor unloads it again.
	eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(SheetFile);
}

OpenAnimLayer::~OpenAnimLayer()
{
	eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(SheetFile);
}

bool OpenAnimLayer::init()
{
	if(!eng::Layer::init())
		return false;
	addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 255)).get());
	for(size_t i = 0; i < animSprites.size(); ++i)
	{
		eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create();
		sprite->setPosition(kCentre);
		addChild(sprite.get());
		animSprites[i] = sprite.get();
	}
	// Priority 0 without swallowing: the touch also goes on to handlers below.
	setTouchPriority(0);
	setSwallowsTouches(false);
	setTouchEnabled(true);

	// The first scene starts at once; the three times below all count from here.
	gotoState01(0);
	scheduleOnce(&OpenAnimLayer::gotoState02, SceneTwoAt);
	scheduleOnce(&OpenAnimLayer::gotoState03, SceneThreeAt);
	scheduleOnce(&OpenAnimLayer::gotoNextLayer, PromptAt);
	return true;
}

void OpenAnimLayer::update(float)
{
}

void OpenAnimLayer::onEnter()
{
	eng::Layer::onEnter();
}

void OpenAnimLayer::onExit()
{
	eng::Layer::onExit();
}

bool OpenAnimLayer::onTouchBegan(eng::Touch *)
{
	return true;
}

void OpenAnimLayer::onTouchMoved(eng::Touch *)
{
}

void OpenAnimLayer::onTouchEnded(eng::Touch *)
{
	if(!promptShown)
		return;
	LoginLogic *logic = LoginLogic::GetInstance();
	LoadingScene *scene = logic->getScene();
	// Without a loading scene the role id falls back to 0.
	logic->requestEnterGame(scene ? scene->getNewRoleId() : 0);
}

void OpenAnimLayer::gotoState01(float)
{
	addMoveAciton(showPicture(1), 0, 0.5f, 0);
	addMoveAciton(showPicture(2), 1, 0.5f, 1);
}

void OpenAnimLayer::gotoState02(float)
{
	removePictures(1, 2);
	addOpAction(showPicture(3), 0, 0.5f);
	addMoveAciton(showPicture(4), 0.5f, 0.5f, 0);
	addMoveAciton(showPicture(5), 1, 0.5f, 0);
	addOpAction(showPicture(6), 1.6f, 1);
	// The last slide of this scene ends 3.5 seconds in, at 6.5 overall, before scene three clears
	// it at 8.
	addMoveAciton(showPicture(7), 3, 0.5f, 1);
}

void OpenAnimLayer::gotoState03(float)
{
	removePictures(3, 7);
	// A duration of 0 makes the pictures pop in, half a second apart, the last at 10 seconds.
	addOpAction(showPicture(8), 0.5f, 0);
	addOpAction(showPicture(9), 1, 0);
	addOpAction(showPicture(10), 1.5f, 0);
	addOpAction(showPicture(11), 2, 0);
}

void OpenAnimLayer::gotoNextLayer(float)
{
	promptShown = true;
	// Pictures 8 to 11 are not removed; they stay half visible behind this dimming layer.
	addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 150)).get());
	eng::RefPtr<eng::Sprite> prompt = eng::Sprite::create(PromptImage);
	prompt->setPosition(kCentre);
	addChild(prompt.get());
}

void OpenAnimLayer::addMoveAciton(eng::Sprite *sprite, float delay, float duration, int side)
{
	if(!sprite)
		return;
	// The current position is the target, so the sprite must stand at its final place when this is
	// called. From x 480, side 0 starts at -480 and side 1 at 1440.
	const eng::Vec2 place = sprite->getPosition();
	eng::Vec2 start = place;
	if(side == 0)
		start.x -= kSlideDistance;
	else if(side == 1)
		start.x += kSlideDistance;
	sprite->setPosition(start);
	sprite->runAction(eng::Sequence::create({eng::DelayTime::create(delay).get(),
		eng::EaseBackOut::create(eng::MoveTo::create(duration, place).get()).get()}).get());
}

void OpenAnimLayer::addOpAction(eng::Sprite *sprite, float delay, float duration)
{
	if(!sprite)
		return;
	// Hidden straight away, or the picture would show during the delay.
	sprite->setOpacity(0);
	sprite->runAction(
		eng::Sequence::create({eng::DelayTime::create(delay).get(), eng::FadeTo::create(duration, 255).get()}).get());
}

eng::Sprite *OpenAnimLayer::showPicture(int place)
{
	// Places count from 1 and slots from 0: place 3 uses slot 2 and the frame "opAnim_03.png".
	eng::Sprite *sprite = animSprites[place - 1];
	if(!sprite)
		return nullptr;
	char frame[32];
	std::snprintf(frame, sizeof(frame), "opAnim_%02d.png", place);
	sprite->setDisplayFrameWithName(frame);
	return sprite;
}

void OpenAnimLayer::removePictures(int first, int last)
{
	for(int place = first; place <= last; ++place)
	{
		// A reference to the slot, so that clearing it below leaves no dangling pointer.
		eng::Sprite *&sprite = animSprites[place - 1];
		if(sprite)
			removeChild(sprite, true);
		sprite = nullptr;
	}
}
