/*
 * Finds the login screen as the first child of the running scene, by a cast that yields null
 * elsewhere.
 */
#include "tests/login/LoginFixture.h"

#include "Classes/login/LoadingScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

LoadingScene *LoginFixture::LoginScreen()
{
	eng::Scene *scene = eng::Director::getInstance().getRunningScene();
	if(!scene || scene->getChildren().empty())
		return nullptr;
	return dynamic_cast<LoadingScene *>(scene->getChildren().front());
}
