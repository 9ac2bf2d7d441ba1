#pragma once

#include "tests/support/AppHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace google {
namespace protobuf {
class Message;
}
} // namespace google

// The whole client from its start-up on, with every feature of the
// composition root, against the fake game server: the shipped resources and
// tables, a settings file of its own, the platform's login name as the test
// sets it, a virtual clock. The game is reset (GameFeatures::ResetAll)
// whenever the app goes; a test fails at tear-down when it leaves a request
// or a waiting indicator pending, sent a request without a scripted answer,
// or scripted an answer never asked for. The shared steps of the roads are
// in RoadSteps.
class ClientFixture : public ::testing::Test
{
public:
	ClientFixture();
	// `adjust` changes the harness's options before it is made.
	explicit ClientFixture(const std::function<void(HarnessOptions &)> &adjust);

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

	// Taps a visible widget through the touch router, as a finger would.
	void Tap(const std::string &name);
	// Waits out the message box, which takes every touch while it shows.
	void WaitOutNotice() { Advance(1.1); }
	bool ScreenShows(const std::string &text) const;
	std::vector<int> Sent() const { return server().getCommands(); }
	FakeGameServer &server() const { return harness.server(); }

protected:
	void TearDown() override;

	mutable AppHarness harness;
	std::string loginName = "Alice";

private:
	void ApplyLoginName();
};
