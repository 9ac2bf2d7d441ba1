#pragma once

#include "tests/support/AppHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class LoadingScene;

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

namespace Common {
class StUserBase;
}

// The whole client from its start-up on, against the fake game server: the
// shipped resources and tables, a settings file of its own, the platform's
// login name as the test sets it, a virtual clock. Every singleton the login
// road touches starts and ends clean; a request without a scripted answer,
// or an answer never asked for, fails the test.
class LoginFixture : public ::testing::Test
{
public:
	LoginFixture();
	// `adjust` changes the harness's options before it is made.
	explicit LoginFixture(const std::function<void(HarnessOptions &)> &adjust);

	// Launches the app: the login screen is the first scene.
	void Start();
	// Ends the app and launches it again with the same settings file.
	void Restart();
	// The name the platform reports from now on.
	void SetLoginName(const std::string &name);

	void Advance(double seconds) { harness.stepSeconds(seconds); }
	// Lets every request in flight reach the server and its reply be handled,
	// including requests the handlers send in turn.
	void Exchange();
	// Scripts the next reply to `cmd`.
	void Answer(int cmd, int replyCmd, const google::protobuf::Message &reply);
	// Scripts a sign-in that succeeds: account `uin` has the one role `role`,
	// which enters the game as `base`.
	void AnswerSignIn(uint32_t uin, uint32_t role, const Common::StUserBase &base);

	// Taps a visible widget through the touch router, as a finger would.
	void Tap(const std::string &name);
	// Waits out the message box, which takes every touch while it shows.
	void WaitOutNotice() { Advance(1.1); }
	bool ScreenShows(const std::string &text) const;
	std::vector<int> Sent() const { return server().getCommands(); }
	FakeGameServer &server() const { return harness.server(); }
	// The login screen of the running scene, or null once it has gone.
	static LoadingScene *LoginScreen();

protected:
	void TearDown() override;

	mutable AppHarness harness;
	std::string loginName = "Alice";

private:
	void ApplyLoginName();
};
