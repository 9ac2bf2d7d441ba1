#include "Classes/core/AppDelegate.h"

#include "Classes/core/HubLinks.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlaceholderScene.h"
#include "Classes/core/TableLoader.h"
#include "Classes/core/TableRegistry.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"

bool AppDelegate::isAbleMusic = true;

AppDelegate::AppDelegate(Features plugged) : features(std::move(plugged))
{
	if(!features.firstScene)
		features.firstScene = PlaceholderScene::scene;
}

AppDelegate::~AppDelegate()
{
	TableLoader::GetInstance()->Wait();
	eng::UserDefault::getInstance().setBoolForKey(SoundOffKey, false);
}

void AppDelegate::PlugIn(const std::vector<Feature> &list)
{
	for(const Feature &feature : list)
	{
		feature.addReplyRows(*NetManager::GetInstance());
		feature.link(HubLinks::GetInstance());
	}
}

bool AppDelegate::didFinishLaunching()
{
	// The design area of 960 x 640 stretched to the window is the Director's own.
	eng::Director &director = eng::Director::getInstance();
	director.setAnimationInterval(1.0 / 60);

	// The tables the first scene reads while it is built.
	TableRegistry::LoadAll(TableThread::Launch);

	PlugIn(features.list);

	// A first scene that cannot be built still leaves a scene to show.
	eng::RefPtr<eng::Scene> scene = features.firstScene();
	if(!scene)
		scene = eng::Scene::create();
	TableLoader::GetInstance()->Start();
	director.runWithScene(scene);
	return true;
}

void AppDelegate::didEnterBackground()
{
	eng::Director::getInstance().stopAnimation();
	eng::AudioEngine::getInstance().pauseBackgroundMusic();
}

void AppDelegate::willEnterForeground()
{
	eng::Director::getInstance().startAnimation();
	eng::AudioEngine::getInstance().resumeBackgroundMusic();
}
