#pragma once

class ClientFixture;
class Hub;
class PlayerBuilder;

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

} // namespace RoadSteps
