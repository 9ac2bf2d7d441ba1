#include "tests/login/LoginFixture.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/JniFunctions.h"
#include "Classes/game/GameFeatures.h"
#include "Classes/login/LoadingScene.h"
#include "engine/platform/AppBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include "Cmd.CS.pb.h"

#include <memory>

namespace {

HarnessOptions Options(const std::function<void(HarnessOptions &)> &adjust)
{
	HarnessOptions options;
	options.factory = [] { return std::make_unique<AppDelegate>(GameFeatures::ForStartUp()); };
	options.bridgeClassPath = JavaBridgeClass;
	if(adjust)
		adjust(options);
	return options;
}

} // namespace

LoginFixture::LoginFixture() : LoginFixture(nullptr)
{
}

LoginFixture::LoginFixture(const std::function<void(HarnessOptions &)> &adjust) : harness(Options(adjust))
{
	harness.addCleanup(GameFeatures::ResetAll);
	// The hub reports each tutorial step it shows.
	server().answerAlways(Common::MSG_NEWTASK_REQ, FakeReply::message(Common::MSG_NEWTASK_RSP, Common::MsgNewTaskRsp()));
}

void LoginFixture::TearDown()
{
	harness.shutdown();
	for(const ReceivedRequest &request : server().getUnscripted())
		ADD_FAILURE() << "request " << request.cmd << " had no scripted answer";
	EXPECT_EQ(server().getUnusedAnswerCount(), 0u) << "a scripted answer was never asked for";
}

void LoginFixture::Start()
{
	ASSERT_TRUE(harness.boot());
	ApplyLoginName();
}

void LoginFixture::Restart()
{
	ASSERT_TRUE(harness.restart());
	ApplyLoginName();
}

void LoginFixture::SetLoginName(const std::string &name)
{
	loginName = name;
	ApplyLoginName();
}

void LoginFixture::ApplyLoginName()
{
	eng::AppBridge::getInstance().registerStaticMethod(JavaBridgeClass, "GetUserName", "()Ljava/lang/String;",
		[name = loginName](const eng::AppBridge::Args &) { return eng::AppBridge::Value(name); });
}

void LoginFixture::Exchange()
{
	ASSERT_TRUE(harness.deliverAllReplies()) << "the fake server did not answer";
}

void LoginFixture::Answer(int cmd, int replyCmd, const google::protobuf::Message &reply)
{
	server().answer(cmd, FakeReply::message(replyCmd, reply));
}

void LoginFixture::AnswerSignIn(uint32_t uin, uint32_t role, const Common::StUserBase &base)
{
	Common::MsgAccountLoginRsp login;
	login.set_loginres(0);
	login.set_uin(uin);
	login.add_rolelist()->set_role(role);
	Answer(Common::MSG_ACCOUNT_LOGIN, Common::MSG_ACCOUNT_LOGIN_RSP, login);
	Common::MsgUserLoginRsp enter;
	enter.set_retcode(0);
	*enter.mutable_userinfo()->mutable_base() = base;
	Answer(Common::MSG_USER_LOGIN_REQ, Common::MSG_USER_LOGIN_RSP, enter);
}

void LoginFixture::Tap(const std::string &name)
{
	ASSERT_TRUE(harness.tap(name)) << name << " is not on the screen";
}

bool LoginFixture::ScreenShows(const std::string &text) const
{
	return harness.screenShows("\"" + text + "\"");
}

LoadingScene *LoginFixture::LoginScreen()
{
	eng::Scene *scene = eng::Director::getInstance().getRunningScene();
	if(!scene || scene->getChildren().empty())
		return nullptr;
	return dynamic_cast<LoadingScene *>(scene->getChildren().front());
}
