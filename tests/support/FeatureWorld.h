#pragma once

#include "Classes/core/BattleStart.h"
#include "Classes/core/CoreState.h"
#include "Classes/core/Feature.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/NewPlayer.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/LocalClock.h"
#include "engine/ui/UiDriver.h"
#include "tests/support/PlayerBuilder.h"
#include "tests/support/ServedWorld.h"
#include "tests/support/StandInHub.h"

#include <string>
#include <utility>
#include <vector>

// A signed-in player's client with one feature plugged in, as a feature's
// suites see the game: the shipped resources and language file, a fake game
// server behind the real transport with the feature's reply rows and hub
// links, the stand-in hub as the running scene, a battle entry that keeps
// every BattleStart it is handed instead of playing it (the battle starts,
// so its way back reaches HubLinks::battleReturn as after a played one), and
// the player a PlayerBuilder describes, filled as the sign-in fills it. The
// tutorial is over. The feature's state, the core's, the transport's worker
// and the local clock start and end clean.
class FeatureWorld : public ServedWorld
{
protected:
	explicit FeatureWorld(Feature plugged, PlayerBuilder player = PlayerBuilder())
		: feature(plugged)
		, startPlayer(std::move(player))
	{
	}

	void SetUp() override
	{
		ServedWorld::SetUp();
		connect();
		feature.addReplyRows(*NetManager::GetInstance());
		feature.link(HubLinks::GetInstance());
		HubLinks::GetInstance().SetBattleEntry([this](BattleStart start) {
			battles.push_back(std::move(start));
			return true;
		});
		NewPlayer::isNewPlayer = false;
		startPlayer.Fill();

		hub = eng::Node::make<StandInHub>();
		director().replaceScene(hub.get());
		director().stepFrames(1);
	}

	void TearDown() override
	{
		hub = nullptr;
		ServedWorld::TearDown();
	}

	void resetGame() override
	{
		eng::HttpClient::destroyInstance();
		feature.reset();
		CoreState::Reset();
		eng::LocalClock::getInstance().reset();
	}

	// A tap as the player makes it, on the front-most visible widget.
	void tap(const std::string &name) { ASSERT_TRUE(eng::UiDriver::tap(name)) << name; }

	Feature feature;
	eng::RefPtr<StandInHub> hub;
	// Every battle the feature started, in order.
	std::vector<BattleStart> battles;

private:
	PlayerBuilder startPlayer;
};
