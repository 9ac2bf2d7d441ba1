#pragma once

#include <cstdint>

class ClientFixture;
class Hub;
class PlayerBuilder;

namespace Common {
class MsgCopyInfoRsp;
class MsgCopyLevelFightReport;
} // namespace Common

// The steps road tests take again and again, each as the player takes it on
// a ClientFixture, scripting the server's side as it goes. Each feature adds
// its own steps here as it lands: the battle's (start a battle from a fight
// report) and the campaign's (win a level) join the sign-in below; the
// records they hand the client come from the builders beside PlayerBuilder.
namespace RoadSteps {

// Scripts a sign-in that succeeds: the account of `player` names its one
// role, which enters the game as `player`.
void ScriptSignIn(ClientFixture &client, const PlayerBuilder &player);
// From launch into the hub as `player`: scripts the sign-in, starts the
// app, waits out the splash, taps start and lets the replies arrive. The
// running hub, or null when the client did not get there.
Hub *SignInAs(ClientFixture &client, const PlayerBuilder &player);

// A battle on the screen played to its end: its result panel shows, and
// its continue button (with no level-up pages to page through) leads to a
// new hub, which reports its tutorial step when there is one. The hub, or
// null when the result panel did not offer the way back.
Hub *FinishBattle(ClientFixture &client);

// The campaign's: from the hub's entrance, with the server answering the
// chapter progress with `progress`, the chapter map; chapter `copyId`'s
// level select; the challenge of its level `levelId`, answered with
// `report` (LevelReportBuilder). The battle takes the screen in the next
// frame. False, with a test failure, when a screen on the way is missing.
bool FightLevel(ClientFixture &client, const Common::MsgCopyInfoRsp &progress, uint32_t copyId, uint32_t levelId,
	const Common::MsgCopyLevelFightReport &report);
// The same with a three-star win of the signed-in player's formation
// against one enemy, the player's values otherwise as they were.
bool WinLevel(ClientFixture &client, const Common::MsgCopyInfoRsp &progress, uint32_t copyId, uint32_t levelId);

} // namespace RoadSteps
