#include "Classes/core/CommonLayer.h"

#include "Classes/core/LayerManager.h"
#include "engine/actions/FadeTo.h"
#include "engine/scene/Director.h"

#include <utility>

CommonLayer::CommonLayer()
{
	initWithColor(eng::Color4B(0, 0, 0, 128));
	setColor(eng::Color3B(0, 0, 0));
	setOpacity(0);
	// Held until the panel enters the scene, so the dimming starts on screen.
	runAction(eng::FadeTo::create(kBackdropFade, kBackdropOpacity));
	winSize = eng::Director::getInstance().getWinSize();
	// Joins the touch router whenever it enters the running scene.
	setTouchPriority(kTouchPriority);
	setSwallowsTouches(true);
	setTouchEnabled(true);
}

CommonLayer::~CommonLayer() = default;

bool CommonLayer::init()
{
	// The plain layer's set-up: the colour and the running fade stay.
	if(!eng::Layer::init())
		return false;
	guiLayer = eng::WidgetLayer::create();
	if(!guiLayer)
		return false;
	addChild(guiLayer);
	return true;
}

bool CommonLayer::initWithTag(int tag)
{
	if(!init())
		return false;
	setTag(tag);
	LayerManager::GetInstance()->AddLayer(this);
	return true;
}

void CommonLayer::addCloseHook(std::function<void()> hook)
{
	if(hook)
		closeHooks.push_back(std::move(hook));
}

void CommonLayer::closeLayer()
{
	// Once: a second close finds none.
	for(const std::function<void()> &hook : std::exchange(closeHooks, {}))
		hook();
	// The parent's reference keeps the panel alive through the first step.
	LayerManager::GetInstance()->RemoveLayer(this);
	removeFromParentAndCleanup(true);
}

bool CommonLayer::onTouchBegan(eng::Touch *touch)
{
	// Whatever the widgets say, the touch is the panel's: nothing below it
	// may see a touch while it is open.
	if(guiLayer)
		guiLayer->onTouchBegan(touch);
	return true;
}

void CommonLayer::onTouchMoved(eng::Touch *touch)
{
	if(guiLayer)
		guiLayer->onTouchMoved(touch);
}

void CommonLayer::onTouchEnded(eng::Touch *touch)
{
	if(guiLayer)
		guiLayer->onTouchEnded(touch);
}

void CommonLayer::onTouchCancelled(eng::Touch *touch)
{
	// A cancelled touch must not leave a button pressed.
	if(guiLayer)
		guiLayer->onTouchCancelled(touch);
}
