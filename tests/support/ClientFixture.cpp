/*
 * Boots the whole client in an AppHarness and gives tests short steps to drive it. The constructor
 * builds the options and scripts one standing answer, Start or Restart boots the application and
 * registers the login name, and TearDown shuts it down before it checks the server's records.
 */
#include "tests/support/ClientFixture.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/JniFunctions.h"
#include "Classes/game/GameFeatures.h"
#include "engine/platform/AppBridge.h"
#include "tests/support/PendingWork.h"

#include "Cmd.CS.pb.h"

#include <memory>

namespace {

HarnessOptions Options(const std::function<void(HarnessOptions &)> &adjust)
{
	HarnessOptions options;
	options.factory = [] { return std::make_unique<AppDelegate>(GameFeatures::ForStartUp()); };
	options.bridgeClassPath = JavaBridgeClass;
	// Runs last, so a test can replace the factory and class path set above.
	if(adjust)
		adjust(options);
	return options;
}

} // namespace

ClientFixture::ClientFixture() : ClientFixture(nullptr)
{
}

ClientFixture::ClientFixture(const std::function<void(HarnessOptions &)> &adjust) : harness(Options(adjust))
{
	harness.addCleanup(GameFeatures::ResetAll);
	// The hub reports each tutorial step it shows.
	server().answerAlways(Common::MSG_NEWTASK_REQ, FakeReply::message(Common::MSG_NEWTASK_RSP, Common::MsgNewTaskRsp()));
}

void ClientFixture::TearDown()
{
	// Checked while the application still exists; the server's records outlive the shutdown and
	// are read after it.
	PendingWork::ExpectNone();
	harness.shutdown();
	for(const ReceivedRequest &request : server().getUnscripted())
		ADD_FAILURE() << "request " << request.cmd << " had no scripted answer";
	EXPECT_EQ(server().getUnusedAnswerCount(), 0u) << "a scripted answer was never asked for";
}

void ClientFixture::Start()
{
	ASSERT_TRUE(harness.boot());
	// The boot resets the engine singletons, so the name must be registered after it.
	ApplyLoginName();
}

void ClientFixture::Restart()
{
	ASSERT_TRUE(harness.restart());
	ApplyLoginName();
}

void ClientFixture::SetLoginName(const std::string &name)
{
	loginName = name;
	ApplyLoginName();
}

void ClientFixture::ApplyLoginName()
{
	// The lambda holds its own copy of the name, so a changed loginName counts only after a new
	// registration.
	eng::AppBridge::getInstance().registerStaticMethod(JavaBridgeClass, "GetUserName", "()Ljava/lang/String;",
		[name = loginName](const eng::AppBridge::Args &) { return eng::AppBridge::Value(name); });
}

void ClientFixture::Exchange()
{
	ASSERT_TRUE(harness.deliverAllReplies()) << "the fake server did not answer";
}

void ClientFixture::Answer(int cmd, int replyCmd, const google::protobuf::Message &reply)
{
	server().answer(cmd, FakeReply::message(replyCmd, reply));
}

void ClientFixture::Tap(const std::string &name)
{
	ASSERT_TRUE(harness.tap(name)) << name << " is not on the screen";
}

bool ClientFixture::ScreenShows(const std::string &text) const
{
	// The added quotes demand the whole quoted text: Al does not match a line showing "Alice".
	return harness.screenShows("\"" + text + "\"");
}
