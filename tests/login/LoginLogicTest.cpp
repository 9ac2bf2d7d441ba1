/*
 * Plays the way from the login screen into the hub against scripted server replies: sign-in,
 * registration, role creation, the story and entering. A test queues replies with Answer, each
 * tied to the request it answers, then taps a control and lets Exchange carry the messages.
 * Replies have to be queued before the Exchange that needs them, and one Exchange can carry
 * several round trips. The checks read the requests sent, the text on screen and the singletons
 * LoginLogic and PlayerCard. A scene change is looked for only after a further Advance.
 */
#include "Classes/login/LoginLogic.h"

#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LoginSecrets.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/login/MainScene.h"
#include "Classes/login/LoadingScene.h"
#include "Classes/login/OpenAnimLayer.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiDriver.h"
#include "tests/login/LoginFixture.h"
#include "tests/support/PlayerBuilder.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// MD5 of the default salt followed by "kapse", the shared password.
constexpr const char *kSharedDigest = "10651b7a47e7824041a9ec395370b293";

// Goes from the running login screen to its role-creation layout on each call, so the widget found
// belongs to the screen shown now. The result is null while either is missing.
template <class T>
T *RoleWidget(const std::string &name)
{
	LoadingScene *screen = LoginFixture::LoginScreen();
	eng::Widget *layout = screen ? screen->getCreateRoleLayout() : nullptr;
	return layout ? layout->findByName<T>(name) : nullptr;
}

// Searches the login screen's direct children by type. Null means that the story is not open or
// that the login screen itself has gone.
OpenAnimLayer *Story()
{
	LoadingScene *screen = LoginFixture::LoginScreen();
	if(!screen)
		return nullptr;
	for(eng::Node *child : screen->getChildren())
		if(auto *story = dynamic_cast<OpenAnimLayer *>(child))
			return story;
	return nullptr;
}

// The tests use code 0 for accepted, 1 for a name still to be registered and 2 for a wrong
// password. An accepted account with the default empty role list goes to role creation. The uin is
// 55 whatever the code, so a test can tell whether the client took it over.
Common::MsgAccountLoginRsp LoginReply(uint32_t code, std::vector<uint32_t> roles = {})
{
	Common::MsgAccountLoginRsp reply;
	reply.set_loginres(code);
	reply.set_uin(55);
	for(uint32_t role : roles)
		reply.add_rolelist()->set_role(role);
	return reply;
}

Common::MsgRegisterAccountRsp RegisterReply(uint32_t code)
{
	Common::MsgRegisterAccountRsp reply;
	reply.set_regres(code);
	reply.set_uin(55);
	return reply;
}

// Sets the result code and nothing else, so a role let in with code 0 arrives without claimed
// events and at tutorial step 0.
Common::MsgUserLoginRsp EnterReply(uint32_t code)
{
	Common::MsgUserLoginRsp reply;
	reply.set_retcode(code);
	return reply;
}

// Code 0 leads on to the story with roleId as the new role. The other codes used here are
// refusals, for which the id must not matter.
Common::MsgUserCreateRsp CreateReply(uint32_t code, uint32_t roleId = 0)
{
	Common::MsgUserCreateRsp reply;
	reply.set_res(code);
	reply.set_roleid(roleId);
	return reply;
}

class LoginLogicTest : public LoginFixture
{
protected:
	// The tests tap btn_start only after this wait. Those that call Restart repeat the 1.7
	// themselves, so a change of timing has to be made there too.
	void StartAndWaitForControls()
	{
		Start();
		Advance(1.7);
	}

	std::string Text(const std::string &key) const { return LanguageConfig::GetInstance()->FindLang(key); }

	// A new account up to role creation.
	void ReachRoleCreation()
	{
		// Code 1 makes the client register the name, and the accepted registration opens role
		// creation without a second sign-in. Both replies are queued first because the single
		// Exchange below has to serve both requests.
		Answer(Common::MSG_ACCOUNT_LOGIN, Common::MSG_ACCOUNT_LOGIN_RSP, LoginReply(1));
		Answer(Common::MSG_REGISTER_ACCOUNT, Common::MSG_REGISTER_ACCOUNT_RSP, RegisterReply(0));
		StartAndWaitForControls();
		Tap("btn_start");
		Exchange();
		ASSERT_TRUE(eng::UiDriver::findVisible("btn_build")) << "role creation is open";
	}

	// Empties the field first, so that the outcome is name alone even when a typed or random name
	// is already in it.
	void TypeName(const std::string &name)
	{
		eng::TextField *field = RoleWidget<eng::TextField>("input_name");
		ASSERT_NE(field, nullptr);
		field->setText("");
		ASSERT_TRUE(eng::UiDriver::type("input_name", name));
	}

	// Reads the width of the texture part the bar shows, which follows the profession's value. The
	// -1 for a missing bar matches no expected width.
	float BarWidth(const std::string &name)
	{
		eng::ImageView *bar = RoleWidget<eng::ImageView>(name);
		return bar ? bar->getTextureRect().size.width : -1;
	}

	std::string Portrait()
	{
		eng::ImageView *portrait = RoleWidget<eng::ImageView>("pic_full");
		return portrait ? portrait->getTexture().path : "<none>";
	}
};

} // namespace

TEST_F(LoginLogicTest, KnownAccountSignsInWithTheSaltedDigestAndEntersItsFirstRole)
{
	SetLoginName("Alice");
	// Two roles, so that entering 77 proves the first is taken and not the last.
	Answer(Common::MSG_ACCOUNT_LOGIN, Common::MSG_ACCOUNT_LOGIN_RSP, LoginReply(0, {77, 78}));
	// Past the tutorial: the hub leaves the step as it came.
	const PlayerBuilder signedIn = PlayerBuilder()
		.Exp(340)
		.Vip(2)
		.TutorialStep(60)
		.Souls(3)
		.Recharged(1)
		.Card(1, 2001)
		.Equipment(11, 3001)
		.Item(21, 1001, 3)
		.DailyReward(true)
		.ClaimedEvent(4)
		.ClaimedEvent(5);
	Answer(Common::MSG_USER_LOGIN_REQ, Common::MSG_USER_LOGIN_RSP, signedIn.EnterReply());

	StartAndWaitForControls();
	Tap("btn_start");
	Exchange();

	EXPECT_EQ(Sent(), (std::vector<int>{Common::MSG_ACCOUNT_LOGIN, Common::MSG_USER_LOGIN_REQ}));
	auto login = server().findLast(Common::MSG_ACCOUNT_LOGIN);
	ASSERT_TRUE(login && login->as<Common::MsgAccountLogin>());
	EXPECT_EQ(login->as<Common::MsgAccountLogin>()->accountid(), "Alice") << "signed in in its own letter case";
	EXPECT_EQ(login->as<Common::MsgAccountLogin>()->hashedpwd(), kSharedDigest);
	auto role = server().findLast(Common::MSG_USER_LOGIN_REQ);
	ASSERT_TRUE(role && role->as<Common::MsgUserLoginReq>());
	EXPECT_EQ(role->as<Common::MsgUserLoginReq>()->roleid(), 77u) << "the first role of the list";
	// Checks presence, not value: a uin sent as 0 would fail too.
	EXPECT_FALSE(role->as<Common::MsgUserLoginReq>()->has_uin());

	Advance(0.1);
	EXPECT_NE(eng::Director::getInstance().getRunningSceneAs<MainScene>(), nullptr);
	// LoginLogic is reached through a singleton and outlives the screen, so it must let go of its
	// pointer to it.
	EXPECT_EQ(LoginLogic::GetInstance()->getScene(), nullptr) << "the login screen has gone";

	PlayerCard *player = PlayerCard::GetAttribute();
	// Level, energy, gold, money and fighting are not set in this test, so these numbers rest on
	// PlayerBuilder's defaults.
	EXPECT_EQ(player->level, 12u);
	EXPECT_EQ(player->exp, 340u);
	EXPECT_EQ(player->name, "alice");
	EXPECT_EQ(player->playerid, 5u) << "only the low 32 bits are kept";
	EXPECT_EQ(player->energy, 90u);
	EXPECT_EQ(player->gold, 1000u);
	EXPECT_EQ(player->money, 50u);
	EXPECT_EQ(player->fighting, 4000u);
	EXPECT_EQ(player->viplevel, 2u);
	EXPECT_EQ(player->newtaskid, 60u);
	EXPECT_EQ(player->sounum, 3u);
	EXPECT_EQ(player->isrecharge, 1u);
	EXPECT_EQ(player->showreward, 1u);
	EXPECT_EQ(player->huodongs, (std::vector<uint32_t>{4, 5}));
	// The maps are keyed by the first number given to the builder, 1, 11 and 21, not by the
	// second, 2001, 3001 and 1001.
	EXPECT_EQ(player->cardMap.count(1), 1u);
	EXPECT_EQ(player->equipMap.count(11), 1u);
	EXPECT_EQ(player->cailiaoMap.count(21), 1u);
	EXPECT_TRUE(harness.logs().contains("bagsize = 1"));
	EXPECT_TRUE(harness.logs().contains("cailiao_size = 1"));
	EXPECT_FALSE(eng::UserDefault::getInstance().hasKey("loginpassword"));
}

TEST_F(LoginLogicTest, SaltAndSharedPasswordAreSettingsThatNeverReachTheLog)
{
	struct Case
	{
		const char *salt;
		const char *password;
		const char *digest;
	};
	// The first row expects the same digest as the known account above. The second brings its own
	// salt and the third its own password, and each has to lead to a different digest.
	const Case cases[] = {
		{"", "", kSharedDigest},
		{"pepper-and-saltXX", "", "d46cc9fdf30ccb648916eab0e91f73fe"},
		{"", "hunter2", "d7608637b39013999a5e22dfe0f26cd9"},
	};
	Start();
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.digest);
		eng::UserDefault::getInstance().setStringForKey(LoginSecrets::SaltSettingKey, c.salt);
		eng::UserDefault::getInstance().setStringForKey(LoginLogic::SharedPasswordSettingKey, c.password);
		server().clearRequests();
		// A refusal ends the row after one request and keeps the login screen, so neither role
		// creation nor the hub follows.
		Answer(Common::MSG_ACCOUNT_LOGIN, Common::MSG_ACCOUNT_LOGIN_RSP, LoginReply(2));
		Restart();
		Advance(1.7);
		Tap("btn_start");
		Exchange();
		auto login = server().findLast(Common::MSG_ACCOUNT_LOGIN);
		ASSERT_TRUE(login && login->as<Common::MsgAccountLogin>());
		EXPECT_EQ(login->as<Common::MsgAccountLogin>()->hashedpwd(), c.digest);
	}
	// The salt is looked for without its last two letters, so a log line with a shortened salt
	// would be caught as well as one with the full text.
	for(const char *secret : {"kapse", "hunter2", "pepper-and-salt", LoginSecrets::DefaultSalt, kSharedDigest})
		EXPECT_FALSE(harness.logs().contains(secret)) << secret;
}

TEST_F(LoginLogicTest, NewNameIsRegisteredLedThroughRoleCreationAndTheStoryIntoTheGame)
{
	SetLoginName("NewHero");
	ReachRoleCreation();
	EXPECT_EQ(Sent(), (std::vector<int>{Common::MSG_ACCOUNT_LOGIN, Common::MSG_REGISTER_ACCOUNT}));
	auto registered = server().findLast(Common::MSG_REGISTER_ACCOUNT);
	ASSERT_TRUE(registered && registered->as<Common::MsgRegisterAccount>());
	// Registration lowercases the name, NewHero to newhero, while sign-in sends it as given. It
	// also carries the shared password itself in hashedpwd; the digest belongs to sign-in.
	EXPECT_EQ(registered->as<Common::MsgRegisterAccount>()->accountid(), "newhero");
	EXPECT_EQ(registered->as<Common::MsgRegisterAccount>()->hashedpwd(), "kapse");
	EXPECT_EQ(eng::UserDefault::getInstance().getStringForKey("loginusername"), "newhero");
	EXPECT_FALSE(eng::UserDefault::getInstance().hasKey("loginpassword")) << "a digest signs in on its own";

	// The first profession is shown but not chosen.
	EXPECT_EQ(Portrait(), "icon/body/body2001.png");
	// The bar's width is a value times 0.18, here 942 * 0.18 = 169.56; the chosen head below gives
	// 189 * 0.18 = 34.02.
	EXPECT_FLOAT_EQ(BarWidth("img_health"), 942 * 0.18f);
	EXPECT_EQ(LoginLogic::GetInstance()->getCardId(), 0u);

	// Another head: highlight, pictures and bars follow it.
	Tap("head_zhan");
	EXPECT_EQ(LoginLogic::GetInstance()->getCardId(), 2002u);
	EXPECT_EQ(Portrait(), "icon/body/body2002.png");
	EXPECT_FLOAT_EQ(BarWidth("img_attrack"), 189 * 0.18f);
	EXPECT_FALSE(eng::UiDriver::findVisible("head_zhan"));
	for(const char *other : {"head_dun", "head_fa", "head_chi"})
		EXPECT_TRUE(eng::UiDriver::findVisible(other)) << other;

	// A random name replaces what was typed.
	TypeName("typed");
	Common::MsgUserRandNameRsp random;
	random.set_res(0);
	random.set_name("云中客");
	Answer(Common::MSG_USER_RAND_NAME_REQ, Common::MSG_USER_RAND_NAME_RSP, random);
	Tap("btn_random");
	Exchange();
	EXPECT_EQ(RoleWidget<eng::TextField>("input_name")->getText(), "云中客");

	// The filter sees the lowercased name: "GM" is a listed word as "gm".
	const size_t before = server().getRequestCount();
	// Both names are turned down in the client. GMaster becomes gmaster, so the listed word is
	// matched inside a name, not only as the whole of it.
	for(const auto &[name, key] : {std::pair<const char *, const char *>{"GMaster", "USERNAMEERROR"},
			std::pair<const char *, const char *>{"", "NAME_NULL"}})
	{
		SCOPED_TRACE(key);
		TypeName(name);
		Tap("btn_build");
		Exchange();
		EXPECT_TRUE(ScreenShows(Text(key)));
		WaitOutNotice();
	}
	EXPECT_EQ(server().getRequestCount(), before) << "a refused name is not sent";

	TypeName("HeroOne");
	// The id 555 is followed from here: the login screen keeps it while the story plays, and the
	// enter request after the story has to carry it.
	Answer(Common::MSG_USER_CREATE_REQ, Common::MSG_USER_CREATE_RSP, CreateReply(0, 555));
	Tap("btn_build");
	Exchange();
	auto created = server().findLast(Common::MSG_USER_CREATE_REQ);
	ASSERT_TRUE(created && created->as<Common::MsgUserCreateReq>());
	EXPECT_EQ(created->as<Common::MsgUserCreateReq>()->uin(), 55u);
	EXPECT_EQ(created->as<Common::MsgUserCreateReq>()->rname(), "heroone");
	EXPECT_EQ(created->as<Common::MsgUserCreateReq>()->cardid(), 2002u);
	EXPECT_EQ(RoleWidget<eng::TextField>("input_name")->getText(), "HeroOne") << "the field keeps what was typed";
	ASSERT_NE(Story(), nullptr);
	EXPECT_EQ(LoginFixture::LoginScreen()->getNewRoleId(), 555u);

	// The story covers role creation: a blind tap on the confirm button
	// sends nothing, neither before nor after the prompt.
	const size_t afterCreate = server().getRequestCount();
	Tap("btn_build");
	Exchange();
	EXPECT_EQ(server().getRequestCount(), afterCreate);

	Advance(OpenAnimLayer::PromptAt);
	ASSERT_TRUE(Story()->isPromptShown());
	Answer(Common::MSG_USER_LOGIN_REQ, Common::MSG_USER_LOGIN_RSP, EnterReply(0));
	eng::UiDriver::tapAt(eng::Vec2(480, 320));
	Exchange();
	EXPECT_EQ(Sent().back(), Common::MSG_USER_LOGIN_REQ);
	EXPECT_EQ(server().getRequestCount(), afterCreate + 1) << "only the sign-in left";
	auto entered = server().findLast(Common::MSG_USER_LOGIN_REQ);
	ASSERT_TRUE(entered && entered->as<Common::MsgUserLoginReq>());
	EXPECT_EQ(entered->as<Common::MsgUserLoginReq>()->roleid(), 555u);
	Advance(0.1);
	EXPECT_NE(eng::Director::getInstance().getRunningSceneAs<MainScene>(), nullptr);
	// A role at step 0 resumes at the closing talk, which the hub reports.
	Exchange();
	// EnterReply left the step at 0. The first overlay of a run turns 0 into 47, the closing talk,
	// and showing it advances to 48, which is the number reported.
	auto step = server().findLast(Common::MSG_NEWTASK_REQ);
	ASSERT_TRUE(step && step->as<Common::MsgNewTaskReq>());
	EXPECT_EQ(step->as<Common::MsgNewTaskReq>()->nums(), 48u);
}

// Covers a confirm while getCardId is still 0: the request must name the first profession, 2001,
// and not 0.
TEST_F(LoginLogicTest, ConfirmingWithoutTappingAHeadCreatesTheFirstProfession)
{
	SetLoginName("Plain");
	ReachRoleCreation();
	TypeName("plain");
	Answer(Common::MSG_USER_CREATE_REQ, Common::MSG_USER_CREATE_RSP, CreateReply(2));
	Tap("btn_build");
	Exchange();
	auto created = server().findLast(Common::MSG_USER_CREATE_REQ);
	ASSERT_TRUE(created && created->as<Common::MsgUserCreateReq>());
	EXPECT_EQ(created->as<Common::MsgUserCreateReq>()->cardid(), 2001u);
}

TEST_F(LoginLogicTest, SignInRefusalsShowTheirMessageAndSendNothingMore)
{
	using Script = std::function<void(LoginLogicTest &)>;
	// A row gives the login name, the replies to queue, the exact requests expected and the key of
	// the message. The replies sit in a function so that they are queued when the row's turn
	// comes, not while the table is built.
	struct Case
	{
		const char *why;
		const char *loginName;
		Script script;
		std::vector<int> sent;
		const char *key;
	};
	const int login = Common::MSG_ACCOUNT_LOGIN;
	const int reg = Common::MSG_REGISTER_ACCOUNT;
	const int enter = Common::MSG_USER_LOGIN_REQ;
	// The first two rows queue no reply and expect no request, so they are turned down in the
	// client. In the others the list ends with the request that was refused, for instance sign-in
	// then registration. A platform code given as the name is itself the key of its message.
	const Case cases[] = {
		{"no platform name", "", [](LoginLogicTest &) {}, {}, "LOGINWORDPASS"},
		{"a platform code instead of a name", "2", [](LoginLogicTest &) {}, {}, "2"},
		{"wrong password", "Bob",
			[](LoginLogicTest &t) { t.Answer(Common::MSG_ACCOUNT_LOGIN, Common::MSG_ACCOUNT_LOGIN_RSP, LoginReply(2)); },
			{login}, "ERROR_PASSWORD"},
		{"registration refused (1)", "Bob",
			[](LoginLogicTest &t) {
				t.Answer(Common::MSG_ACCOUNT_LOGIN, Common::MSG_ACCOUNT_LOGIN_RSP, LoginReply(1));
				t.Answer(Common::MSG_REGISTER_ACCOUNT, Common::MSG_REGISTER_ACCOUNT_RSP, RegisterReply(1));
			},
			{login, reg}, "ACCOUNTERROR1"},
		{"registration refused (2)", "Bob",
			[](LoginLogicTest &t) {
				t.Answer(Common::MSG_ACCOUNT_LOGIN, Common::MSG_ACCOUNT_LOGIN_RSP, LoginReply(1));
				t.Answer(Common::MSG_REGISTER_ACCOUNT, Common::MSG_REGISTER_ACCOUNT_RSP, RegisterReply(2));
			},
			{login, reg}, "ACCOUNTERROR2"},
		{"entering refused", "Bob",
			[](LoginLogicTest &t) {
				t.Answer(Common::MSG_ACCOUNT_LOGIN, Common::MSG_ACCOUNT_LOGIN_RSP, LoginReply(0, {5}));
				t.Answer(Common::MSG_USER_LOGIN_REQ, Common::MSG_USER_LOGIN_RSP, EnterReply(3));
			},
			{login, enter}, "ERCIPASSWORD"},
	};
	Start();
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		server().clearRequests();
		SetLoginName(c.loginName);
		c.script(*this);
		Restart();
		Advance(1.7);
		Tap("btn_start");
		Exchange();
		EXPECT_EQ(Sent(), c.sent);
		EXPECT_TRUE(ScreenShows(Text(c.key))) << Text(c.key);
		Advance(0.1);
		EXPECT_NE(LoginFixture::LoginScreen(), nullptr) << "the login screen stays";
		EXPECT_FALSE(eng::UiDriver::findVisible("btn_build")) << "no role creation";
	}
}

// A sign-in the server accepts leads to role creation when the account has
// no role yet; a code the client does not know changes nothing.
TEST_F(LoginLogicTest, SignInReplyWithoutARoleOpensRoleCreation)
{
	struct Case
	{
		uint32_t code;
		bool roleCreation;
		uint32_t uin;
		const char *why;
	};
	// Both replies carry uin 55 and an empty role list. Code 0 stores the uin and opens role
	// creation. Code 9 must store nothing, so its row expects 0 although the row before left 55
	// ahead of the restart.
	const Case cases[] = {
		{0, true, 55, "an account without a role"},
		{9, false, 0, "a code the client does not know"},
	};
	Start();
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		server().clearRequests();
		Answer(Common::MSG_ACCOUNT_LOGIN, Common::MSG_ACCOUNT_LOGIN_RSP, LoginReply(c.code));
		Restart();
		Advance(1.7);
		Tap("btn_start");
		Exchange();
		EXPECT_EQ(Sent(), std::vector<int>{Common::MSG_ACCOUNT_LOGIN}) << "no role is entered, none registered";
		EXPECT_EQ(eng::UiDriver::findVisible("btn_build") != nullptr, c.roleCreation);
		EXPECT_EQ(LoginLogic::GetInstance()->getUin(), c.uin);
		EXPECT_FALSE(ScreenShows(Text("ERROR_PASSWORD")));
		Advance(0.1);
		EXPECT_NE(LoginFixture::LoginScreen(), nullptr) << "the login screen stays";
	}
}

TEST_F(LoginLogicTest, RoleCreationRefusalsShowTheirMessageAndKeepTheScreen)
{
	struct Case
	{
		uint32_t res;
		const char *key;
	};
	SetLoginName("Carol");
	ReachRoleCreation();
	TypeName("carol");
	// 77 stands for a code without a text of its own: it gets the same message as 3.
	for(const Case &c : {Case{1, "USERNAMEEIXE"}, Case{2, "USERZONE"}, Case{3, "USERNAMEERROR"}, Case{77, "USERNAMEERROR"}})
	{
		SCOPED_TRACE(c.res);
		const size_t before = server().getRequestCount();
		Answer(Common::MSG_USER_CREATE_REQ, Common::MSG_USER_CREATE_RSP, CreateReply(c.res, 9));
		Tap("btn_build");
		Exchange();
		EXPECT_EQ(server().getRequestCount(), before + 1);
		EXPECT_TRUE(ScreenShows(Text(c.key)));
		EXPECT_EQ(Story(), nullptr);
		// Needed before the next row, because codes 3 and 77 share a text and a leftover notice
		// would hide a missing one.
		WaitOutNotice();
		EXPECT_TRUE(eng::UiDriver::findVisible("btn_build")) << "open for another try";
	}

	// No random name to give.
	Common::MsgUserRandNameRsp none;
	none.set_res(1);
	Answer(Common::MSG_USER_RAND_NAME_REQ, Common::MSG_USER_RAND_NAME_RSP, none);
	Tap("btn_random");
	Exchange();
	EXPECT_TRUE(ScreenShows(Text("no name ")));
	EXPECT_EQ(RoleWidget<eng::TextField>("input_name")->getText(), "carol");
}

TEST_F(LoginLogicTest, ARepeatedSuccessReplyDoesNotStackASecondRoleCreation)
{
	SetLoginName("Dave");
	ReachRoleCreation();
	TypeName("dave");
	Tap("head_fa");
	// A profession other than the first is chosen, so that a rebuilt screen would give itself away
	// by going back to the first portrait and card id 0.
	ASSERT_EQ(LoginLogic::GetInstance()->getCardId(), 2003u);
	const std::string portrait = Portrait();
	// Both success replies that open role creation arrive again, in answer to
	// the random-name request, as a server repeating itself would send them.
	for(int replyCmd : {Common::MSG_REGISTER_ACCOUNT_RSP, Common::MSG_ACCOUNT_LOGIN_RSP})
	{
		SCOPED_TRACE(replyCmd);
		if(replyCmd == Common::MSG_REGISTER_ACCOUNT_RSP)
			Answer(Common::MSG_USER_RAND_NAME_REQ, replyCmd, RegisterReply(0));
		else
			Answer(Common::MSG_USER_RAND_NAME_REQ, replyCmd, LoginReply(0));
		Tap("btn_random");
		Exchange();
		// Counts buttons in the screen dump, because findVisible returns a single widget and would
		// not reveal a second screen. The quotes keep longer names that contain btn_build from
		// counting.
		size_t buildButtons = 0;
		for(const std::string &line : harness.screen())
			buildButtons += line.find("\"btn_build\"") != std::string::npos ? 1 : 0;
		EXPECT_EQ(buildButtons, 1u) << "one role-creation screen";
		EXPECT_EQ(RoleWidget<eng::TextField>("input_name")->getText(), "dave");
		EXPECT_EQ(Portrait(), portrait) << "the chosen profession stays";
		EXPECT_EQ(LoginLogic::GetInstance()->getCardId(), 2003u);
	}
}

TEST_F(LoginLogicTest, AnEnterReplyWithoutEventsLeavesNoClaimsOfAnEarlierRole)
{
	Answer(Common::MSG_ACCOUNT_LOGIN, Common::MSG_ACCOUNT_LOGIN_RSP, LoginReply(0, {5}));
	// This reply lists no events, so a client that only added the events it was sent would keep
	// the old ones.
	Answer(Common::MSG_USER_LOGIN_REQ, Common::MSG_USER_LOGIN_RSP, EnterReply(0));
	StartAndWaitForControls();
	// What a role signed in before in this run had claimed.
	PlayerCard::GetAttribute()->huodongs = {3, 19};
	// The old claims are planted after the start, so it cannot be what clears them; the sign-in
	// that follows has to.
	Tap("btn_start");
	Exchange();
	Advance(0.1);
	auto *hub = eng::Director::getInstance().getRunningSceneAs<MainScene>();
	ASSERT_NE(hub, nullptr);
	EXPECT_TRUE(PlayerCard::GetAttribute()->huodongs.empty());
	eng::Widget *recharge = hub->getMainLayout() ? hub->getMainLayout()->findByName("btn_recharge_gift") : nullptr;
	ASSERT_NE(recharge, nullptr);
	EXPECT_TRUE(recharge->isVisible()) << "this role has its first-recharge gift to claim";
	// The hub's tutorial step report comes back before the test ends.
	Exchange();
}
