#include "Classes/core/PlayerCard.h"
#include "Classes/login/MainScene.h"
#include "engine/scene/Director.h"
#include "server/LoginCommands.h"
#include "tests/server/HttpPlayer.h"
#include "tests/server/LocalServerClient.h"

#include "Cmd.CS.pb.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The whole client against the real local server, the GM command answered.
class LocalServerRoadTest : public LocalServerClient
{
public:
	LocalServerRoadTest() : LocalServerClient(WithGm()) {}

protected:
	// The client and the other players send the GM command.
	static LocalGameWorld::Options WithGm()
	{
		LocalGameWorld::Options options;
		options.gm = true;
		return options;
	}
};

TEST_F(LocalServerRoadTest, TwoClientsOnOneServerActOnTheirOwnRolesOnly)
{
	// Alice's account and role exist; the client signs in with them.
	const uint32_t aliceRole = HttpPlayer(server.getPort()).NewPlayer("alice");
	HttpPlayer bob(server.getPort());
	bob.NewPlayer("bob");

	SetLoginName("Alice");
	StartAndSignIn();
	MainScene *hub = eng::Director::getInstance().getRunningSceneAs<MainScene>();
	ASSERT_TRUE(hub) << "the client entered the game";
	EXPECT_EQ(PlayerCard::GetAttribute()->name, "alice");
	// The client's GM command, while the tutorial has reported its first steps.
	hub->requestGM("addgold 10");
	Exchange();
	EXPECT_TRUE(ScreenShows(Text("GM_SUCCEED")));

	// Bob plays at the same time.
	Common::MsgGmCommandReq gm;
	gm.set_cmdstr("addmoney 7");
	EXPECT_EQ(bob.Exchange<Common::MsgGmCommandRsp>(Common::MSG_GM_COMMAND_REQ, gm, Common::MSG_GM_COMMAND_RSP).res(), 0u);
	Common::MsgNewTaskReq step;
	step.set_nums(30);
	EXPECT_EQ(bob.Exchange<Common::MsgNewTaskRsp>(Common::MSG_NEWTASK_REQ, step, Common::MSG_NEWTASK_RSP).code(), 0u);

	const Common::StUserBase bobNow = bob.Base();
	EXPECT_EQ(bobNow.gold(), LoginCommands::StartingGold) << "the client's GM command is not Bob's";
	EXPECT_EQ(bobNow.money(), LoginCommands::StartingMoney + 7);
	EXPECT_EQ(bobNow.newtaskid(), 30u);

	// What Alice's role holds now, as a later sign-in of hers sees it.
	const uint32_t aliceStep = PlayerCard::GetAttribute()->newtaskid;
	harness.shutdown();
	HttpPlayer alice(server.getPort());
	ASSERT_EQ(alice.SignIn("alice"), 0u);
	Common::MsgUserLoginReq enter;
	enter.set_roleid(aliceRole);
	const Common::MsgUserLoginRsp entered =
		alice.Exchange<Common::MsgUserLoginRsp>(Common::MSG_USER_LOGIN_REQ, enter, Common::MSG_USER_LOGIN_RSP);
	ASSERT_EQ(entered.retcode(), 0u);
	EXPECT_EQ(entered.userinfo().base().gold(), LoginCommands::StartingGold + 10);
	EXPECT_EQ(entered.userinfo().base().money(), LoginCommands::StartingMoney) << "Bob's GM command is not Alice's";
	EXPECT_EQ(entered.userinfo().base().newtaskid(), aliceStep) << "Bob's tutorial step is not Alice's";
	EXPECT_NE(aliceStep, 30u);
}

TEST_F(LocalServerRoadTest, RefusedSignInsShowWhatTheServerMeant)
{
	struct Case
	{
		std::string loginName;
		const char *key;
		const char *why;
	};
	// Carol's account exists with another password than the client's.
	ASSERT_EQ(HttpPlayer(server.getPort()).Register("carol", "another"), 0u);
	const Case cases[] = {
		{"Carol", "ERROR_PASSWORD", "the account has another password"},
		{std::string(LocalGameWorld::MaxAccountNameBytes + 1, 'd'), "ACCOUNTERROR2", "a name too long to register"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		SetLoginName(c.loginName);
		StartAndSignIn();
		EXPECT_TRUE(ScreenShows(Text(c.key))) << Text(c.key);
		EXPECT_EQ(eng::Director::getInstance().getRunningSceneAs<MainScene>(), nullptr) << "the login screen stays";
		harness.shutdown();
	}
}

// What the shipped texts say for the sign-in, registration and enter-game
// results the local server sends, each where it sends it.
TEST(LocalServerTexts, EachResultSaysWhatHappened)
{
	ShippedTables tables;
	struct Case
	{
		const char *key;
		const char *text;
		const char *sentWhen;
	};
	const Case cases[] = {
		{"ERROR_PASSWORD", "密码错误，请重新输入", "sign-in 2: the password does not match"},
		{"ACCOUNTERROR1", "该账号已被注册，请换一个账号", "registration 1: the name is taken"},
		{"ACCOUNTERROR2", "账号或密码不合要求", "registration 2: an empty or over-long name or password"},
		{"ERCIPASSWORD", "无法进入该角色，请重新登录", "enter-game 1: no such role, or not this account's"},
		{"10006", "登录已失效，请重新登录", "the common error without a valid session"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.sentWhen);
		EXPECT_EQ(LanguageConfig::GetInstance()->FindLang(c.key), c.text);
	}
}

} // namespace
