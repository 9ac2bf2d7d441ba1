#pragma once

#include "Classes/core/AppDelegate.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/JniFunctions.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayLvUpConfig.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/game/GameFeatures.h"
#include "Classes/login/MainScene.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AppBridge.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Text.h"
#include "tests/support/PlayerBuilder.h"
#include "tests/support/ServedWorld.h"

#include "Cmd.CS.pb.h"

#include <chrono>
#include <string>
#include <vector>

// A signed-in player's client without the sign-in: the shipped resources and
// tables, a fake game server behind the real transport, every feature
// plugged in as the launch does, a player from a PlayerBuilder filled as the
// sign-in fills it, and every logic singleton, setting and the tutorial
// state fresh. The tutorial is off unless a test turns it on.
class HubTestWorld : public ServedWorld
{
protected:
	void SetUp() override
	{
		ServedWorld::SetUp();
		ASSERT_TRUE(PlayLvUpConfig::GetInstance()->init());
		AppDelegate::PlugIn(GameFeatures::All());

		connect();
		setSoundAllowed(true);
		NewPlayer::isNewPlayer = false;
		PlayerBuilder().Level(5).Exp(70).Name("lixiaoyao").PlayerId(10086).Energy(80).Gold(3000).Money(45)
			.Fighting(1234).Vip(2).TutorialStep(60).Fill();
	}

	void resetGame() override
	{
		eng::HttpClient::destroyInstance();
		GameFeatures::ResetAll();
		eng::UserDefault::getInstance().reset();
		eng::AudioEngine::getInstance().reset();
		eng::AppBridge::getInstance().reset();
	}

	// Whether the platform allows sound, as the app's platform side answers.
	void setSoundAllowed(bool allowed)
	{
		eng::AppBridge::getInstance().registerStaticMethod(JavaBridgeClass, "GetMusicEnable", "()Z",
			[allowed](const eng::AppBridge::Args &) { return eng::AppBridge::Value(allowed); });
	}

	// Replaces the running scene by a new hub and shows it.
	MainScene *enterHub()
	{
		eng::RefPtr<MainScene> hub = MainScene::scene();
		EXPECT_TRUE(hub);
		director().replaceScene(hub.get());
		director().stepFrames(1);
		return director().getRunningSceneAs<MainScene>();
	}

	template <class T>
	T *widget(MainScene *hub, const char *name)
	{
		return hub && hub->getMainLayout() ? hub->getMainLayout()->findByName<T>(name) : nullptr;
	}
};
