#include "tests/support/RoadSteps.h"

#include "Classes/core/Hub.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/PlayerBuilder.h"

namespace RoadSteps {

namespace {

// The splash's counter ends and the start controls appear.
constexpr double SplashSeconds = 1.7;

} // namespace

void ScriptSignIn(ClientFixture &client, const PlayerBuilder &player)
{
	client.Answer(Common::MSG_ACCOUNT_LOGIN, Common::MSG_ACCOUNT_LOGIN_RSP, player.SignInReply());
	client.Answer(Common::MSG_USER_LOGIN_REQ, Common::MSG_USER_LOGIN_RSP, player.EnterReply());
}

Hub *SignInAs(ClientFixture &client, const PlayerBuilder &player)
{
	ScriptSignIn(client, player);
	client.Start();
	client.Advance(SplashSeconds);
	client.Tap("btn_start");
	client.Exchange();
	// The hub replaces the login scene at the next frame, then reports its
	// tutorial step when there is one.
	client.Advance(0.1);
	client.Exchange();
	return Hub::Running();
}

} // namespace RoadSteps
