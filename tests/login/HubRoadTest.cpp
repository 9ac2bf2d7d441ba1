/*
 * Follows the whole way from the login screen into the hub against a fake server, then checks that
 * the hub shows the signed-in player and can talk to the server. PlayerBuilder describes the
 * account, SignInAs walks the login steps, and the cases read labels, the tutorial overlay or the
 * last recorded request. Replies are registered with Answer before Exchange delivers them.
 */
#include "Classes/login/MainScene.h"

#include "Classes/core/LanguageConfig.h"
#include "Classes/core/NewPlayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "tests/login/LoginFixture.h"
#include "tests/support/PlayerBuilder.h"
#include "tests/support/RoadSteps.h"

#include "Cmd.CS.pb.h"

#include <string>

namespace {

// From the login screen into the hub, signed in against the fake server.
class HubRoadTest : public LoginFixture
{
protected:
	MainScene *SignInAs(const PlayerBuilder &player)
	{
		// The cast gives null when signing in ends on some other scene, so callers assert the
		// pointer before using it.
		return dynamic_cast<MainScene *>(RoadSteps::SignInAs(*this, player));
	}

	static std::string Label(MainScene *hub, const char *name)
	{
		eng::Text *label = hub->getMainLayout()->findByName<eng::Text>(name);
		return label ? label->getText() : "<none>";
	}
};

TEST_F(HubRoadTest, TopBarShowsTheSignInReply)
{
	MainScene *hub = SignInAs(PlayerBuilder());
	ASSERT_TRUE(hub);
	ASSERT_TRUE(hub->getMainLayout());
	EXPECT_EQ(Label(hub, "label_level"), "12");
	EXPECT_EQ(Label(hub, "label_role_name"), "alice");
	EXPECT_EQ(Label(hub, "label_role_id"), "5") << "the low 32 bits of the role id";
	EXPECT_EQ(Label(hub, "label_fighting "), "4000");
	EXPECT_EQ(Label(hub, "label_copper"), "1000");
	EXPECT_EQ(Label(hub, "label_gold"), "50");
	EXPECT_EQ(Label(hub, "label_energy"), "90/120");
	EXPECT_EQ(hub->getMainLayout()->findByName<eng::ImageView>("player_title")->getDisplayImage(),
		"ui/main/title2.png");
	EXPECT_EQ(NewPlayer::s_newPlayer, nullptr) << "a finished tutorial shows no overlay";

	// A button's request reaches the server through the signed-in transport.
	Answer(Common::MSG_ARENA_LIST_REQ, Common::MSG_ARENA_LIST_RSP, Common::MsgArenaRsp());
	Tap("btn_xianzhan");
	Exchange();
	auto arena = server().findLast(Common::MSG_ARENA_LIST_REQ);
	ASSERT_TRUE(arena && arena->as<Common::MsgArenaListReq>());
	// The request carries the same shortened id that the label shows, 5.
	EXPECT_EQ(arena->as<Common::MsgArenaListReq>()->roleid(), 5u);
}

TEST_F(HubRoadTest, ResumedTutorialStartsOverTheHub)
{
	// The tutorial is resumed at step 3, and the last step request the server saw carries 2.
	MainScene *hub = SignInAs(PlayerBuilder().Level(3).TutorialStep(3));
	ASSERT_TRUE(hub);
	NewPlayer *overlay = NewPlayer::s_newPlayer;
	ASSERT_TRUE(overlay);
	EXPECT_EQ(overlay->getParent(), hub);
	ASSERT_TRUE(overlay->getTalkLabel());
	EXPECT_EQ(overlay->getTalkLabel()->getString(), LanguageConfig::GetInstance()->FindLang("JIAOXUE_BEGIN"));
	auto step = server().findLast(Common::MSG_NEWTASK_REQ);
	ASSERT_TRUE(step && step->as<Common::MsgNewTaskReq>());
	EXPECT_EQ(step->as<Common::MsgNewTaskReq>()->nums(), 2u);
}

TEST_F(HubRoadTest, GmCommandAnswerShowsInTheMessageBox)
{
	MainScene *hub = SignInAs(PlayerBuilder());
	ASSERT_TRUE(hub);
	struct Case
	{
		uint32_t res;
		const char *key;
	};
	// Result 0 means success and 1 an error; each has its own message key.
	for(const Case &c : {Case{0, "GM_SUCCEED"}, Case{1, "GM_ERROR"}})
	{
		SCOPED_TRACE(c.key);
		Common::MsgGmCommandRsp answer;
		answer.set_res(c.res);
		Answer(Common::MSG_GM_COMMAND_REQ, Common::MSG_GM_COMMAND_RSP, answer);
		hub->requestGM("addgold 10");
		Exchange();
		EXPECT_TRUE(ScreenShows(LanguageConfig::GetInstance()->FindLang(c.key)));
		// The first answer's message has to leave the screen, or it would still be showing while
		// the second case is checked.
		WaitOutNotice();
	}
}

} // namespace
