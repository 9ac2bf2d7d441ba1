#include "Classes/core/WaittingBar.h"

#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/scene/Director.h"

eng::RefPtr<WaittingBar> WaittingBar::create()
{
	// The creator's reference goes to the pool, as Node::make does.
	auto *bar = new WaittingBar();
	if(!bar->initWithColor(eng::Color4B(0, 0, 0, 128)))
	{
		bar->release();
		return nullptr;
	}
	bar->setOpacity(0);
	bar->setTouchPriority(kTouchPriority);
	bar->setSwallowsTouches(true);
	bar->setTouchEnabled(true);
	// Held until the bar enters the scene: the screen dims shortly after the
	// request starts, so quick replies never flash it.
	bar->runAction(eng::FadeTo::create(kBackdropFade, kBackdropOpacity));
	bar->autorelease();
	return eng::RefPtr<WaittingBar>(bar);
}

WaittingBar::~WaittingBar() = default;

bool WaittingBar::init()
{
	return true;
}

void WaittingBar::create_animation(const std::string &image)
{
	if(spinner)
		removeChild(spinner, true);
	spinner = eng::Sprite::create(image);
	if(!spinner)
		return;
	eng::Size win = eng::Director::getInstance().getWinSize();
	spinner->setPosition(win.width / 2, win.height / 2);
	addChild(spinner);
}

void WaittingBar::start_animation()
{
	if(!spinner)
		return;
	spinner->stopAllActions();
	spinner->runAction(eng::RepeatForever::create(eng::RotateBy::create(kTurnSeconds, 360)));
}

void WaittingBar::stop_animation()
{
	if(spinner)
		spinner->stopAllActions();
}

bool WaittingBar::onTouchBegan(eng::Touch *touch)
{
	(void)touch;
	return true;
}

void WaittingBar::onTouchMoved(eng::Touch *touch)
{
	(void)touch;
}

void WaittingBar::onTouchEnded(eng::Touch *touch)
{
	(void)touch;
}
