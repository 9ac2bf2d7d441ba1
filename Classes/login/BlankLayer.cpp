/*
 * Switches key input on in init, which onKeyBack depends on, and ends the app through the
 * Director.
 */
#include "Classes/login/BlankLayer.h"

#include "Classes/core/JniFunctions.h"
#include "engine/scene/Director.h"

bool BlankLayer::init()
{
	if(!eng::Layer::init())
		return false;
	setKeypadEnabled(true);
	return true;
}

void BlankLayer::onKeyBack()
{
	AskExitGame();
}

void BlankLayer::EndApp()
{
	eng::Director::getInstance().end();
}
