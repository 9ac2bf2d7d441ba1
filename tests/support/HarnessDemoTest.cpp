/*
 * Runs a one-button client under the harness to check how a tap, a server answer and a restart
 * work together. Tapping sends a framed sign-in, and the response callback puts the result in the
 * label and, on success, in the settings. The sign-in tests script an answer first, then tap, have
 * the reply delivered and read the label.
 */
#include "tests/support/AppHarness.h"

#include "engine/app/Application.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "engine/platform/AppBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include "Cmd.CS.pb.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

const char *const kBridgeClass = "org/example/demo/AppActivity";
const int kLogin = 1008;
const int kLoginReply = 1009;

// A tiny client: one button sends a sign-in with the platform's login name,
// the reply's account id is shown and kept in the settings.
class DemoApp : public eng::Application
{
public:
	bool didFinishLaunching() override
	{
		eng::RefPtr<eng::Scene> scene = eng::Scene::create();
		eng::RefPtr<eng::WidgetLayer> layer = eng::WidgetLayer::create();
		scene->addChild(layer);
		eng::RefPtr<eng::Layout> root = eng::Layout::create();
		root->setSize({960, 640});
		layer->addWidget(root);

		eng::RefPtr<eng::Button> button = eng::Button::create();
		button->setName("btn_start");
		button->setSize({200, 80});
		button->setPosition(480, 200);
		button->addTapListener([this](eng::Widget *) { signIn(); });
		root->addChild(button);

		status = eng::Text::create();
		status->setName("lb_status");
		status->setPosition(480, 400);
		// Zero doubles as nothing stored: the label reads "idle" on a first run and "last 77" once
		// uin 77 was kept.
		int last = eng::UserDefault::getInstance().getIntegerForKey("lastuin");
		status->setText(last ? "last " + std::to_string(last) : "idle");
		root->addChild(status);

		eng::Director::getInstance().runWithScene(scene);
		return true;
	}

	void signIn()
	{
		Common::MsgAccountLogin message;
		message.set_accountid(eng::AppBridge::getInstance()
			.callStaticStringMethod(kBridgeClass, "GetUserName", "()Ljava/lang/String;").value_or(""));
		std::string body = FakeGameServer::frameRequest(kLogin, message.SerializeAsString());
		eng::RefPtr<eng::HttpRequest> request = eng::HttpRequest::create();
		// The shipped address; the harness routes it to the fake server.
		request->setUrl("http://127.0.0.1:8642/");
		request->setHeaders({"Content-Type:Content-Type: application/octet-stream"});
		request->setRequestData(body.data(), body.size());
		// The callback holds its own reference to the label, so the label lives until the reply
		// comes and the callback does not need the app object.
		eng::RefPtr<eng::Text> label = status;
		request->setResponseCallback([label](eng::HttpRequest *, eng::HttpResponse *response) {
			// The payload is read from byte 8 on, so a shorter body cannot hold one and counts as
			// a failure. With no response object the label reads "failed 0".
			if(!response || !response->isSuccess() || response->getBody().size() < 8)
			{
				label->setText("failed " + std::to_string(response ? response->getStatusCode() : 0));
				return;
			}
			Common::MsgAccountLoginRsp reply;
			const std::vector<char> &bytes = response->getBody();
			reply.ParseFromArray(bytes.data() + 8, static_cast<int>(bytes.size() - 8));
			label->setText("uin " + std::to_string(reply.uin()));
			// The next launch reads this key back in didFinishLaunching.
			eng::UserDefault::getInstance().setIntegerForKey("lastuin", static_cast<int>(reply.uin()));
		});
		eng::HttpClient::getInstance().send(request);
	}

	eng::RefPtr<eng::Text> status;
};

HarnessOptions demoOptions()
{
	HarnessOptions options;
	options.factory = [] { return std::make_unique<DemoApp>(); };
	// Must be the class that signIn names in its bridge call; the last test shows that another
	// class gets no answer.
	options.bridgeClassPath = kBridgeClass;
	// GetUserName returns this through the bridge, which is why the first test expects it as the
	// account id.
	options.loginName = "Alice";
	return options;
}

TEST(HarnessDemo, TapSendsTheRequestAndTheReplyShowsOnScreen)
{
	AppHarness harness(demoOptions());
	ASSERT_TRUE(harness.boot());
	Common::MsgAccountLoginRsp reply;
	reply.set_uin(4242);
	// Scripted before the tap, so that the answer is ready when the request arrives.
	harness.server().answer(kLogin, FakeReply::message(kLoginReply, reply));

	ASSERT_TRUE(harness.tap("btn_start"));
	ASSERT_TRUE(harness.deliverReplies());

	std::shared_ptr<const ReceivedRequest> sent = harness.server().findLast(kLogin);
	ASSERT_TRUE(sent && sent->as<Common::MsgAccountLogin>());
	EXPECT_EQ(sent->as<Common::MsgAccountLogin>()->accountid(), "Alice");
	EXPECT_TRUE(harness.screenShows("uin 4242"));
	// One answer was scripted and one request sent, so nothing may be left over on either side.
	EXPECT_EQ(harness.server().getUnusedAnswerCount(), 0u);
	EXPECT_TRUE(harness.server().getUnscripted().empty());
}

TEST(HarnessDemo, DeliveryCostsExactlyOneFrameOfVirtualTime)
{
	AppHarness harness(demoOptions());
	ASSERT_TRUE(harness.boot());
	harness.server().answer(kLogin, FakeReply::httpStatus(500).after(std::chrono::milliseconds(300)));
	// Moves the clock off zero first, so the test measures a difference between two times rather
	// than a fresh clock.
	harness.stepSeconds(1.7);
	int64_t before = eng::Director::getInstance().getTime();
	ASSERT_TRUE(harness.tap("btn_start"));
	harness.stepFrames(1);
	EXPECT_TRUE(harness.screenShows("idle")) << "a slow server has not answered within one frame";
	ASSERT_TRUE(harness.deliverReplies());
	EXPECT_TRUE(harness.screenShows("failed 500"));
	// One frame comes from stepFrames and one from deliverReplies: 2 * 1,000,000 / 60 = 33,333
	// microseconds. The server's 300 ms are not part of the sum. Multiplying first matters:
	// 1,000,000 / 60 rounds down to 16,666, which doubled gives 33,332.
	EXPECT_EQ(eng::Director::getInstance().getTime() - before, 2 * eng::Director::kMicrosPerSecond / 60);
}

TEST(HarnessDemo, SettingsSurviveARestartAndEachBootStartsClean)
{
	AppHarness harness(demoOptions());
	ASSERT_TRUE(harness.boot());
	Common::MsgAccountLoginRsp reply;
	reply.set_uin(77);
	harness.server().answer(kLogin, FakeReply::message(kLoginReply, reply));
	ASSERT_TRUE(harness.tap("btn_start"));
	ASSERT_TRUE(harness.deliverAllReplies());
	harness.stepSeconds(3);

	ASSERT_TRUE(harness.restart());
	// The text comes from the stored setting, not from a reply: nobody has tapped the button since
	// the restart.
	EXPECT_TRUE(harness.screenShows("last 77"));
	EXPECT_EQ(eng::Director::getInstance().getTime(), 0) << "the clock starts again";
	EXPECT_EQ(harness.server().getRequestCount(), 1u) << "the server's records stay";
}

TEST(HarnessDemo, TheBridgeAnswersFromTheOptionsAndLookupsCanFail)
{
	HarnessOptions options = demoOptions();
	options.soundAllowed = false;
	AppHarness harness(options);
	ASSERT_TRUE(harness.boot());
	eng::AppBridge &bridge = eng::AppBridge::getInstance();
	// The call returns an optional. An empty one would not equal false, so this also proves that
	// the bridge answered.
	EXPECT_EQ(bridge.callStaticBooleanMethod(kBridgeClass, "GetMusicEnable", "()Z"), false);
	EXPECT_FALSE(bridge.callStaticBooleanMethod("other/Class", "GetMusicEnable", "()Z").has_value());
	bridge.callStaticVoidMethod(kBridgeClass, "GameExit", "()V");
	EXPECT_EQ(harness.getExitPromptCount(), 1);
}

} // namespace
