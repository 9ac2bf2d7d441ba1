/*
 * Drives the login screen of a whole running client and checks what the player would see, what is
 * stored, and which address requests go to. A typical test calls Start, writes remembered values
 * into UserDefault, calls Restart so the next launch reads them, and advances 1.7 seconds to get
 * past the splash. It then taps widgets by name and compares labels, settings and the requests the
 * test server received. Settings survive a Restart while the screen is built anew, so widgets are
 * looked up again afterwards. Fixtures derived further down change the harness options before
 * launch, for other server lists and a muted platform.
 */
#include "Classes/login/LoadingScene.h"

#include "Classes/core/NetManager.h"
#include "Classes/core/TableLoader.h"
#include "Classes/login/LoginLogic.h"
#include "engine/base/Log.h"
#include "engine/platform/AppBridge.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "tests/login/LoginFixture.h"
#include "tests/support/PlayerBuilder.h"
#include "tests/support/RoadSteps.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"

#include <string>

namespace {

// Asks for the current login screen on each call, so it stays right after a Restart has replaced
// the screen. Gives null when there is no screen or it has no layout yet.
template <class T>
T *Find(const std::string &name)
{
	LoadingScene *screen = LoginFixture::LoginScreen();
	return screen && screen->getLoginLayout() ? screen->getLoginLayout()->findByName<T>(name) : nullptr;
}

std::string ServerLabel()
{
	eng::Text *label = Find<eng::Text>("lb_sever");
	return label ? label->getText() : "<none>";
}

class LoadingSceneTest : public LoginFixture
{
protected:
	// Signs in with a known account and enters its role.
	void SignInAndEnter()
	{
		// The answers are scripted before the tap, because the tap sets off the requests that
		// Exchange then carries through.
		RoadSteps::ScriptSignIn(*this, PlayerBuilder().Account(1, 9));
		Tap("btn_start");
		Exchange();
	}
};

} // namespace

TEST_F(LoadingSceneTest, SplashCountsBySixEveryTenthUntilTheStartControlsAppear)
{
	Start();
	LoadingScene *screen = LoginFixture::LoginScreen();
	ASSERT_NE(screen, nullptr);
	auto *counter = dynamic_cast<eng::Label *>(screen->getChildByTag(LoadingScene::kPercentTag));
	ASSERT_NE(counter, nullptr);
	EXPECT_EQ(counter->getString(), "0%");
	eng::Widget *controls = Find<eng::Widget>("bg_server");
	ASSERT_NE(controls, nullptr);
	EXPECT_FALSE(controls->isVisible());

	// Sixteen ticks of 0.1 seconds take the counter from 6% to 96%. A seventeenth step would give
	// 102%, so that tick ends the splash instead, which is why other tests advance 1.7 seconds
	// before touching the start controls.
	for(int tick = 1; tick <= 16; ++tick)
	{
		Advance(0.1);
		SCOPED_TRACE(tick);
		EXPECT_EQ(counter->getString(), std::to_string(tick * 6) + "%");
		EXPECT_TRUE(counter->isVisible());
		EXPECT_FALSE(controls->isVisible());
	}
	Advance(0.1);
	for(int tag : {LoadingScene::kEmblemTag, LoadingScene::kBarBackgroundTag, LoadingScene::kCaptionTag,
			LoadingScene::kPercentTag})
		EXPECT_FALSE(screen->getChildByTag(tag)->isVisible()) << "tag " << tag;
	EXPECT_TRUE(controls->isVisible());
	EXPECT_TRUE(eng::UiDriver::findVisible("btn_start"));
	EXPECT_FALSE(eng::UiDriver::findVisible("btn_input_acct"));

	// The counter stopped with the splash.
	const std::string last = counter->getString();
	// Long enough for ten more ticks, so a counter still running behind the hidden label would
	// show up as a changed text.
	Advance(1.0);
	EXPECT_EQ(counter->getString(), last);
}

TEST_F(LoadingSceneTest, LastAccountNameShowsWhenRemembered)
{
	struct Case
	{
		const char *stored;
		const char *shown;
	};
	Start();
	for(const Case &c : {Case{"", "请登录"}, Case{"alice", "alice"}})
	{
		SCOPED_TRACE(c.stored);
		eng::UserDefault::getInstance().setStringForKey("loginusername", c.stored);
		// The name is stored first and the client launched again, so that the new screen picks it
		// up.
		Restart();
		Advance(1.7);
		eng::Text *account = Find<eng::Text>("lb_account");
		ASSERT_NE(account, nullptr);
		EXPECT_EQ(account->getText(), c.shown);
	}
}

TEST_F(LoadingSceneTest, LoadingMusicPlaysEvenWhenAnEarlierRunTurnedItOff)
{
	Start();
	// True in this setting means the music is off. The launch has to put it back to false as well
	// as play the track.
	eng::UserDefault::getInstance().setBoolForKey("musicmucis", true);
	Restart();
	EXPECT_FALSE(eng::UserDefault::getInstance().getBoolForKey("musicmucis"));
	int plays = 0;
	for(const eng::AudioEngine::Call &call : eng::AudioEngine::getInstance().getCalls())
		if(call.operation == "playBackgroundMusic" && call.file == "music/loading_bg.mp3" && call.loop)
			++plays;
	// An exact count also catches the looping track being started twice in one launch.
	EXPECT_EQ(plays, 1);
}

TEST_F(LoadingSceneTest, ServerShownAtStartComesFromTheConfiguredList)
{
	struct Case
	{
		const char *history1;
		const char *history2;
		const char *name;
		const char *url;
		const char *why;
	};
	// An entry reads id, name, URL, separated by commas. Only the id decides: "2,..." selects
	// configured server 2, and its name and URL come from the configuration. An unknown id 7 falls
	// back to the first server even when the second entry names a valid one, and a comma inside
	// the name gives four parts, so that entry is dropped.
	const Case cases[] = {
		{"", "", "本地测试服", "http://127.0.0.1:8642/", "no history: the first configured server"},
		{"2,青云山,http://127.0.0.1:8642/s2", "", "青云山", "http://127.0.0.1:8642/s2", "the last server used"},
		{"7,旧服,http://old.example/", "2,青云山,http://127.0.0.1:8642/s2", "本地测试服", "http://127.0.0.1:8642/",
			"a server no longer configured is ignored"},
		{"2,青云山,http://elsewhere.example/", "", "青云山", "http://127.0.0.1:8642/s2",
			"a remembered text never supplies the URL"},
		{"", "2,青云山,http://127.0.0.1:8642/s2", "本地测试服", "http://127.0.0.1:8642/",
			"a second entry without a first is no history"},
		{"2,青,云山,http://127.0.0.1:8642/s2", "", "本地测试服", "http://127.0.0.1:8642/",
			"an entry that does not split in three is ignored"},
	};
	Start();
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		eng::UserDefault::getInstance().setStringForKey("historyServer1", c.history1);
		eng::UserDefault::getInstance().setStringForKey("historyServer2", c.history2);
		Restart();
		EXPECT_EQ(ServerLabel(), c.name);
		EXPECT_EQ(NetManager::GetInstance()->getUrl(), c.url);
		// Showing a default or remembered server is not a choice: the id stays 0 until the player
		// picks one in the panel.
		EXPECT_EQ(LoginLogic::GetInstance()->getCurrentServer().serverid, 0) << "nothing is chosen yet";
	}
}

TEST_F(LoadingSceneTest, ChosenServerTakesTheNextRequestAndIsRememberedAcrossARestart)
{
	Start();
	Advance(1.7);
	Tap("btn_input");
	ASSERT_TRUE(eng::UiDriver::findVisible("pl_select_server"));
	EXPECT_FALSE(eng::UiDriver::findVisible("tbtn_oldserver1")) << "no history yet";
	Tap("server_2");
	EXPECT_FALSE(eng::UiDriver::findVisible("pl_select_server"));
	EXPECT_EQ(ServerLabel(), "青云山");

	SignInAndEnter();
	// Both requests, sign-in included, must already use the chosen server, whose URL differs from
	// the first one only by the path "/s2".
	ASSERT_EQ(server().getRequestCount(), 2u);
	for(const ReceivedRequest &request : server().getRequests())
		EXPECT_EQ(request.path, "/s2") << "request " << request.cmd;
	EXPECT_EQ(eng::UserDefault::getInstance().getStringForKey("historyServer1"), "2,青云山,http://127.0.0.1:8642/s2");
	EXPECT_EQ(eng::UserDefault::getInstance().getStringForKey("historyServer2"), "");

	// Here the label and URL come from the stored entry alone, with no tap on the panel.
	Restart();
	EXPECT_EQ(ServerLabel(), "青云山");
	EXPECT_EQ(NetManager::GetInstance()->getUrl(), "http://127.0.0.1:8642/s2");
	Advance(1.7);
	Tap("btn_input");
	auto *recent = Find<eng::Button>("tbtn_oldserver1");
	ASSERT_NE(recent, nullptr);
	EXPECT_TRUE(recent->isVisible());
	EXPECT_EQ(recent->getTitleText(), "青云山");
	EXPECT_FALSE(Find<eng::Button>("tbtn_oldserver2")->isVisible());

	// The first server now pushes the second down the history.
	Tap("server_1");
	// Server 1 takes the first entry and server 2 moves to the second, so the newest choice always
	// stands in historyServer1.
	SignInAndEnter();
	EXPECT_EQ(eng::UserDefault::getInstance().getStringForKey("historyServer1"), "1,本地测试服,http://127.0.0.1:8642/");
	EXPECT_EQ(eng::UserDefault::getInstance().getStringForKey("historyServer2"), "2,青云山,http://127.0.0.1:8642/s2");
}

TEST_F(LoadingSceneTest, ClosingThePanelOrEnteringWithoutAChoiceKeepsServerAndHistory)
{
	Start();
	Advance(1.7);
	Tap("btn_input");
	Tap("btn_close");
	EXPECT_FALSE(eng::UiDriver::findVisible("pl_select_server"));
	EXPECT_EQ(ServerLabel(), "本地测试服");
	SignInAndEnter();
	ASSERT_FALSE(server().getRequests().empty());
	EXPECT_EQ(server().getRequests().front().path, "/");
	// Checks for the key itself, since an entry written with an empty text would also be wrong
	// here.
	EXPECT_FALSE(eng::UserDefault::getInstance().hasKey("historyServer1"));
}

TEST_F(LoadingSceneTest, ServerCellsFillTwoColumnsFromTheTop)
{
	Start();
	Advance(1.7);
	Tap("btn_input");
	auto *list = Find<eng::ScrollView>("sv_serverlist");
	ASSERT_NE(list, nullptr);
	const float innerHeight = list->getInnerContainerSize().height;
	const float cellHeight = Find<eng::Widget>("sv_item")->getContentSize().height;
	EXPECT_EQ(innerHeight, list->getContentSize().height) << "two servers fit the view";
	eng::Widget *first = Find<eng::Widget>("server_pl_1");
	eng::Widget *second = Find<eng::Widget>("server_pl_2");
	ASSERT_NE(first, nullptr);
	ASSERT_NE(second, nullptr);
	// Positions count from the bottom of the inner container, so the top row sits one cell height
	// below its upper edge. Both cells share that row, the second starting at half the view's
	// width.
	EXPECT_EQ(first->getPosition(), eng::Vec2(0, innerHeight - cellHeight));
	EXPECT_EQ(second->getPosition(), eng::Vec2(list->getContentSize().width * 0.5f, innerHeight - cellHeight));

	// Opening again reuses the cells.
	Tap("btn_close");
	Tap("btn_input");
	// Building the cells again on each opening would leave five children instead of three.
	EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 3u) << "the template and two cells";
}

TEST_F(LoadingSceneTest, BackKeyAsksThePlatformExitPrompt)
{
	Start();
	// The first press falls during the splash, the second two seconds later when the start
	// controls are up, so the key is covered in both phases.
	for(double at : {0.0, 2.0})
	{
		Advance(at);
		EXPECT_TRUE(eng::UiDriver::pressBack());
	}
	EXPECT_EQ(harness.getExitPromptCount(), 2);
	// The key only asks the platform; the client itself keeps running.
	EXPECT_FALSE(eng::Director::getInstance().isEnded());
}

TEST_F(LoadingSceneTest, StatBarsFollowTheCardButNeverOutgrowTheirImage)
{
	Start();
	// The bars read the card table the loader thread fills.
	TableLoader::GetInstance()->Wait();
	LoadingScene *screen = LoginFixture::LoginScreen();
	ASSERT_NE(screen, nullptr);
	// A narrower picture than the full mark: 100 points wide.
	const std::string narrow = std::string(SOURCE_ROOT) + "/tests/login/fixtures/bar_narrow.png";
	const std::string full = "ui/account/build_role/bar_attribute.png";
	// The images are never added to a parent, so these references keep them alive through the
	// test.
	eng::RefPtr<eng::ImageView> bars[4];
	for(eng::RefPtr<eng::ImageView> &bar : bars)
	{
		bar = eng::ImageView::create(full);
		bar->setSize(eng::Size(180, 14));
	}
	// The widget was sized to 180 before the picture changed. The last bar is still expected at
	// 0.18 points per unit, and its 78 * 0.18 = 14.04 points fit within the narrow picture.
	bars[3]->loadTexture(narrow);

	// Card 2001: hp 942, atk 182, def 88, gas 78.
	screen->ChangeAttribute(bars[0].get(), bars[1].get(), bars[2].get(), bars[3].get(), 2001);
	// The bars are passed in the order hp, atk, def, gas. A full bar of 180 points stands for
	// 1000, so hp 942 takes 169.56 points.
	EXPECT_FLOAT_EQ(bars[0]->getTextureRect().size.width, 942 * 0.18f);
	EXPECT_FLOAT_EQ(bars[1]->getTextureRect().size.width, 182 * 0.18f);
	EXPECT_FLOAT_EQ(bars[2]->getTextureRect().size.width, 88 * 0.18f);
	EXPECT_FLOAT_EQ(bars[3]->getTextureRect().size.width, 78 * 0.18f);
	EXPECT_FLOAT_EQ(bars[0]->getTextureRect().size.height, 14);

	// Now the hp bar has the 100 point picture too, and its 169.56 points must be cut to that
	// width.
	bars[0]->loadTexture(narrow);
	screen->ChangeAttribute(bars[0].get(), bars[1].get(), bars[2].get(), bars[3].get(), 2001);
	EXPECT_FLOAT_EQ(bars[0]->getTextureRect().size.width, 100) << "942 would need 169.56 points";

	// A card the table lacks shows empty bars.
	screen->ChangeAttribute(bars[0].get(), bars[1].get(), bars[2].get(), bars[3].get(), 4242);
	for(const eng::RefPtr<eng::ImageView> &bar : bars)
	{
		EXPECT_FLOAT_EQ(bar->getTextureRect().size.width, 0);
		EXPECT_FALSE(bar->isVisible()) << "an empty rectangle would show the whole picture";
	}
	// A bar hidden for a missing card has to come back once a card from the table is shown.
	screen->ChangeAttribute(bars[0].get(), bars[1].get(), bars[2].get(), bars[3].get(), 2002);
	EXPECT_TRUE(bars[1]->isVisible());
}

namespace {

// Nine configured servers, in the panel's list four cells high.
class NineServersTest : public LoginFixture
{
public:
	NineServersTest()
		: LoginFixture([](HarnessOptions &options) {
			// The fixture folder stands before the shipped resources so that its server list is
			// the one found, while everything else still comes from the shipped set.
			options.resourceRoots = {std::string(SOURCE_ROOT) + "/tests/login/fixtures/nine_servers",
				AppHarness::shippedResources()};
		})
	{
	}
};

// A configuration that lists no server at all.
class NoServersTest : public LoginFixture
{
public:
	NoServersTest()
		: LoginFixture([](HarnessOptions &options) {
			options.resourceRoots = {std::string(SOURCE_ROOT) + "/tests/login/fixtures/no_servers",
				AppHarness::shippedResources()};
		})
	{
	}
};

class SilentPlatformTest : public LoginFixture
{
public:
	// The option is set before Start, so the platform already refuses sound when the login screen
	// first deals with its music.
	SilentPlatformTest() : LoginFixture([](HarnessOptions &options) { options.soundAllowed = false; }) {}
};

} // namespace

TEST_F(NineServersTest, ListGrowsByHalfACellPerServerAndTheNinthHangsBelow)
{
	Start();
	Advance(1.7);
	Tap("btn_input");
	auto *list = Find<eng::ScrollView>("sv_serverlist");
	ASSERT_NE(list, nullptr);
	const eng::Size view = list->getContentSize();
	const float cell = Find<eng::Widget>("sv_item")->getContentSize().height;
	// The heights below rest on this: nine servers at half a cell each need 4.5 cells, more than
	// the view's four, so the inner container has to grow.
	ASSERT_FLOAT_EQ(view.height, 4 * cell) << "the shipped panel is four cells high";
	EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 4.5f * cell);

	struct Place
	{
		int id;
		float x;
		float y;
	};
	const float top = 4.5f * cell;
	// Two servers share a row, odd ids on the left. Server 7 is in the fourth row, at 4.5 - 4 =
	// 0.5 cells from the bottom; server 9 opens a fifth row, at 4.5 - 5 = -0.5 cells.
	for(const Place &p : {Place{1, 0, top - cell}, Place{2, view.width * 0.5f, top - cell},
			Place{7, 0, top - 4 * cell}, Place{9, 0, top - 5 * cell}})
	{
		SCOPED_TRACE(p.id);
		eng::Widget *cellLayout = Find<eng::Widget>("server_pl_" + std::to_string(p.id));
		ASSERT_NE(cellLayout, nullptr);
		EXPECT_FLOAT_EQ(cellLayout->getPositionX(), p.x);
		EXPECT_FLOAT_EQ(cellLayout->getPositionY(), p.y);
	}
	EXPECT_FLOAT_EQ(Find<eng::Widget>("server_pl_9")->getPositionY(), -0.5f * cell) << "half below the bottom";

	Tap("server_8");
	EXPECT_EQ(ServerLabel(), "服务器8");
	EXPECT_EQ(NetManager::GetInstance()->getUrl(), "http://127.0.0.1:8642/s8");
}

TEST_F(SilentPlatformTest, NoMusicWhenThePlatformDisallowsSound)
{
	Start();
	bool played = false;
	bool stopped = false;
	for(const eng::AudioEngine::Call &call : eng::AudioEngine::getInstance().getCalls())
	{
		played = played || call.operation == "playBackgroundMusic";
		stopped = stopped || call.operation == "stopBackgroundMusic";
	}
	EXPECT_FALSE(played);
	// A refusal still leads to a stop call; merely not starting the track is not enough.
	EXPECT_TRUE(stopped);
}

TEST_F(LoadingSceneTest, AStaleHistoryEntryIsOfferedButChoosingItChangesNothing)
{
	Start();
	eng::UserDefault::getInstance().setStringForKey("historyServer1", "7,旧服,http://old.example/");
	Restart();
	Advance(1.7);
	Tap("btn_input");
	auto *recent = Find<eng::Button>("tbtn_oldserver1");
	ASSERT_NE(recent, nullptr);
	EXPECT_TRUE(recent->isVisible());
	EXPECT_EQ(recent->getTitleText(), "旧服");
	// The button carries the entry's id as its tag, even though server 7 is not configured.
	EXPECT_EQ(recent->getTag(), 7);

	Tap("tbtn_oldserver1");
	EXPECT_FALSE(eng::UiDriver::findVisible("pl_select_server"));
	// The tap closes the panel, but id 7 matches neither configured server, so label, URL and the
	// unset choice stay as they were.
	EXPECT_EQ(ServerLabel(), "本地测试服");
	EXPECT_EQ(NetManager::GetInstance()->getUrl(), "http://127.0.0.1:8642/");
	EXPECT_EQ(LoginLogic::GetInstance()->getCurrentServer().serverid, 0);
}

TEST_F(NoServersTest, WithoutAConfiguredServerTheFirstSceneStaysEmpty)
{
	Start();
	// The spelling has to match the logged text exactly.
	EXPECT_TRUE(harness.logs().contains("[Error] Serberlist read error"));
	EXPECT_EQ(LoginScreen(), nullptr);
	EXPECT_EQ(LoginLogic::GetInstance()->getScene(), nullptr) << "the failed screen is forgotten";
	// Goes past the 1.7 seconds of a normal splash, to show that nothing turns up late.
	Advance(2);
	EXPECT_TRUE(harness.screen().empty());
}
