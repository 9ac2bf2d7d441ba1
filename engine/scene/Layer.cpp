/*
 * Keeps a layer's registration with the Director's touch router and keypad dispatcher in step with
 * its flags. The enable setters store the flag and act at once only on a running layer; onEnter()
 * picks up flags set earlier, and onExit() undoes the registration. Joining and leaving go through
 * virtual hooks, so a subclass's override applies on each of these paths.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace eng {

RefPtr<Layer> Layer::create()
{
	return make<Layer>();
}

bool Layer::init()
{
	if(!Node::init())
		return false;
	coverWindow();
	return true;
}

void Layer::setTouchEnabled(bool enabled)
{
	if(enabled == touchEnabled)
		return;
	touchEnabled = enabled;
	if(!isRunning())
		return;
	if(enabled)
		registerWithTouchDispatcher();
	else
		unregisterWithTouchDispatcher();
}

void Layer::setTouchPriority(int priority)
{
	if(priority == touchPriority)
		return;
	touchPriority = priority;
	// Asks the router, not isRunning(): a running layer with touch off, or whose override
	// registers nothing, has no entry to update.
	TouchRouter &router = Director::getInstance().getTouchRouter();
	if(router.isRegistered(this))
		router.setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallow)
{
	if(swallow == swallowsTouches)
		return;
	swallowsTouches = swallow;
	// The router keeps the flag per registration.
	if(Director::getInstance().getTouchRouter().isRegistered(this))
	{
		unregisterWithTouchDispatcher();
		registerWithTouchDispatcher();
	}
}

void Layer::setKeypadEnabled(bool enabled)
{
	if(enabled == keypadEnabled)
		return;
	keypadEnabled = enabled;
	if(!isRunning())
		return;
	if(enabled)
		registerWithKeypadDispatcher();
	else
		unregisterWithKeypadDispatcher();
}

void Layer::onEnter()
{
	if(touchEnabled)
		registerWithTouchDispatcher();
	if(keypadEnabled)
		registerWithKeypadDispatcher();
	Node::onEnter();
}

void Layer::onExit()
{
	if(touchEnabled)
		unregisterWithTouchDispatcher();
	if(keypadEnabled)
		unregisterWithKeypadDispatcher();
	Node::onExit();
}

} // namespace eng

namespace eng {

void Layer::registerWithTouchDispatcher()
{
	// An existing entry is left as it is, with its old swallow flag, which is why
	// setSwallowsTouches() removes the layer before registering it again.
	TouchRouter &router = Director::getInstance().getTouchRouter();
	if(!router.isRegistered(this))
		router.addTargetedDelegate(this, touchPriority, swallowsTouches);
}

void Layer::unregisterWithTouchDispatcher()
{
	Director::getInstance().getTouchRouter().removeDelegate(this);
}

void Layer::registerWithKeypadDispatcher()
{
	KeypadDispatcher &keypad = Director::getInstance().getKeypadDispatcher();
	if(!keypad.isRegistered(this))
		keypad.addDelegate(this);
}

void Layer::unregisterWithKeypadDispatcher()
{
	Director::getInstance().getKeypadDispatcher().removeDelegate(this);
}

} // namespace eng
