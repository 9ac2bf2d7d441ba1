#pragma once

#include "Classes/battle/FightScene.h"
#include "Classes/core/BattleStart.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "tests/battle/BattleRecorder.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/FightReportBuilder.h"
#include "tests/support/StandInHub.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CardLayer;
class FightSceneLogic;
class GameCard;

// A signed-in client standing in its hub, with the battle linked and nothing
// else: the battle's test sheets and skill table before the shipped
// resources, the shipped card table, a random source seeded with 1, music
// and sounds on, the tutorial over, an empty panel registry. Every singleton
// the battle touches starts and ends clean. The fake game server is only
// connected by the tests that want to see the tutorial step requests.
class BattleWorld : public ::testing::Test
{
protected:
	static std::string Fixtures();
	static std::string Shipped();
	// The resource roots, searched in order: the battle's test files, then
	// the shipped resources.
	virtual std::vector<std::string> Roots() const { return {Fixtures(), Shipped()}; }

	void SetUp() override;
	void TearDown() override;

	// The tables the result panel reads: texts, levels and equipment.
	void LoadResultTables();
	// The way back from a battle builds a StandInHub and counts it.
	void LinkStandInHub();

	// The transport sends to a fake server that answers every tutorial step.
	void ConnectServer();
	FakeGameServer &Server();

	// Starts the fight as a reply handler of that type would, without rewards.
	void Start(const Common::MsgFightBeginNotify &fight, int type = 1, BattleStart::Context context = {});
	// The fight kept in fixtures/reports/<name>.txtpb.
	Common::MsgFightBeginNotify Report(const std::string &name);

	// The battle of the running scene and its parts, or null.
	FightScene *Battle() const { return BattleRecorder::RunningBattle(); }
	FightSceneLogic *Logic() const;
	CardLayer *Rows() const;
	// A card of the rows by side and idx, or null.
	GameCard *Card(bool playerSide, int idx) const;

	// Plays until the battle's state is `state`, at most `limit` seconds;
	// false on the limit, and for a state from the approach on that has no
	// card rows (so Rows() may be used after an ASSERT on this).
	bool PlayTo(int state, double limit = 60);
	// Back to a plain scene; two frames later the battle, its layer and
	// the singleton are gone (a test failure when the singleton stays).
	void Leave();

	// Steps one frame and tells what it drew, back to front, as a player
	// sees it: "background" for the battle's picture, "card" for each card,
	// "skip" for the skip image and "cover" for an opaque colour layer over
	// the whole window; nothing else is listed.
	std::vector<std::string> DrawFrame();

	// A touch that begins at `from` and ends at `to`, as a finger would.
	void Touch(float fromX, float fromY, float toX, float toY);
	// The centre of the skip image.
	void TouchSkip();

	eng::RefPtr<eng::Scene> hub;
	std::unique_ptr<BattleRecorder> recorder;
	eng::LogCapture logs;
	int hubsBuilt = 0;

private:
	void Clean();

	std::unique_ptr<FakeGameServer> server;
	std::vector<std::string> savedRoots;
};
