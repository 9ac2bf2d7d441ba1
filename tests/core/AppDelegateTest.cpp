/*
 * Launches the application delegate against the engine's singletons and checks what is ready when
 * the first scene is built, how frames and music pause and resume, and what the settings file
 * holds after a run. The singletons outlive a single test, so the fixture resets them on both
 * sides and gives UserDefault a file of its own. The tests call didFinishLaunching before anything
 * else on the delegate, then read the outcome back from Director, AudioEngine, UserDefault and the
 * config tables.
 */
#include "Classes/core/AppDelegate.h"

#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/ClientConfig.h"
#include "Classes/core/CoreState.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlaceholderScene.h"
#include "Classes/core/TableLoader.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"

#include "Cmd.CS.pb.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <list>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The shipped resources, a settings file of the test's own, a clean engine.
class AppDelegateTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Taken before the roots are replaced, so that TearDown can put them back.
		savedRoots = eng::FileUtils::getInstance().getSearchRoots();
		// The shipped tables, and a music file of the test's own.
		eng::FileUtils::getInstance().setSearchRoots(
			{std::string(SOURCE_ROOT) + "/resources", std::string(SOURCE_ROOT) + "/tests/core/fixtures/app"});
		// The process id keeps two test processes that run at once from sharing one settings file.
		settingsPath = ::testing::TempDir() + "app_settings_" + std::to_string(::getpid());
		std::remove(settingsPath.c_str());
		eng::UserDefault::getInstance().reset();
		eng::UserDefault::getInstance().setFilePath(settingsPath);
		eng::AudioEngine::getInstance().reset();
		eng::Director::getInstance().reset();
		CoreState::Reset();
	}

	// Runs even when an ASSERT leaves the test body early, so the state of a failed test is
	// cleared as well.
	void TearDown() override
	{
		CoreState::Reset();
		eng::Director::getInstance().reset();
		eng::AudioEngine::getInstance().reset();
		eng::UserDefault::getInstance().reset();
		std::remove(settingsPath.c_str());
		eng::FileUtils::getInstance().setSearchRoots(savedRoots);
	}

	std::string settingsPath;

private:
	std::vector<std::string> savedRoots;
};

// Reduces the recorded calls to their names, in the order getCalls gives them, so a test can
// compare a whole sequence at once.
std::vector<std::string> AudioOperations()
{
	std::vector<std::string> operations;
	for(const auto &call : eng::AudioEngine::getInstance().getCalls())
		operations.push_back(call.operation);
	return operations;
}

} // namespace

TEST_F(AppDelegateTest, LaunchReadsTheLoginTablesBeforeTheFirstSceneAndRunsIt)
{
	// Set inside the firstScene callback and checked after launch, so the flags keep what was
	// ready when the scene was built, not what became ready later.
	bool tablesReadFirst = false;
	bool rowsFirst = false;
	bool linkedFirst = false;
	AppDelegate::Features features;
	features.list.push_back(Feature{"probe",
		[](NetManager &net) {
			net.On<Common::MsgUserRandNameRsp>(Common::MSG_USER_RAND_NAME_RSP, [](const Common::MsgUserRandNameRsp &) {});
		},
		[](HubLinks &links) { links.SetAction("Mail", [] {}); }, [] {}});
	features.firstScene = [&] {
		rowsFirst = NetManager::GetInstance()->HasRow(Common::MSG_USER_RAND_NAME_RSP);
		linkedFirst = HubLinks::GetInstance().HasAction("Mail");
		std::list<Server> servers;
		ClientConfig::Instance()->GetServerList(servers);
		// FindLang giving the key itself back counts as not found, so a different text shows that
		// the language table was read.
		tablesReadFirst = !servers.empty() &&
			!GameConfig::GetInstance()->Findvalue(GameConfig::VersionId).value.empty() &&
			LanguageConfig::GetInstance()->FindLang("CHECKNETWORK") != "CHECKNETWORK";
		return PlaceholderScene::scene();
	};
	AppDelegate app(features);
	ASSERT_TRUE(app.didFinishLaunching());

	eng::Director &director = eng::Director::getInstance();
	EXPECT_TRUE(tablesReadFirst);
	EXPECT_TRUE(rowsFirst) << "the first scene may already send";
	EXPECT_TRUE(linkedFirst) << "the first scene may already open the hub";
	EXPECT_NE(director.getRunningSceneAs<PlaceholderScene>(), nullptr);
	EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
	// The card table is checked after Wait, since loading may still be going on when launch
	// returns.
	TableLoader::GetInstance()->Wait();
	EXPECT_FALSE(CardsItemConfig::GetInstance()->GetCards().empty());
}

TEST_F(AppDelegateTest, BackgroundStopsFramesThenMusicAndForegroundRestartsBoth)
{
	AppDelegate app;
	ASSERT_TRUE(app.didFinishLaunching());
	eng::Director &director = eng::Director::getInstance();
	eng::AudioEngine &audio = eng::AudioEngine::getInstance();
	audio.playBackgroundMusic("music/loading_bg.mp3", true);
	ASSERT_TRUE(audio.isBackgroundMusicPlaying());
	// Drops the calls made up to here, including the start of the music, so the list compared at
	// the end holds just the pause and the resume.
	audio.clearCalls();
	const int64_t frames = director.getFrameCount();

	app.didEnterBackground();
	EXPECT_FALSE(director.isAnimating());
	EXPECT_FALSE(director.step()) << "no frame runs in the background";
	EXPECT_EQ(director.getFrameCount(), frames);
	EXPECT_FALSE(audio.isBackgroundMusicPlaying());

	app.willEnterForeground();
	EXPECT_TRUE(director.step());
	EXPECT_TRUE(audio.isBackgroundMusicPlaying());
	// The track is the same and no second play call is recorded, so the music is continued rather
	// than started again.
	EXPECT_EQ(audio.getBackgroundMusic(), "music/loading_bg.mp3");
	EXPECT_EQ(AudioOperations(), (std::vector<std::string>{"pauseBackgroundMusic", "resumeBackgroundMusic"}));
}

TEST_F(AppDelegateTest, SoundEffectsAreOnAgainAfterARestart)
{
	eng::UserDefault::getInstance().setBoolForKey("musicsound", true);
	{
		// The inner scope destroys the delegate before the settings are read again; while it
		// lives, the flag still reads true.
		AppDelegate app;
		ASSERT_TRUE(app.didFinishLaunching());
		EXPECT_TRUE(eng::UserDefault::getInstance().getBoolForKey("musicsound"));
	}
	// The next start reads the file afresh.
	eng::UserDefault::getInstance().reset();
	eng::UserDefault::getInstance().setFilePath(settingsPath);
	// Tells a stored false from a missing key, which could read as false too.
	EXPECT_TRUE(eng::UserDefault::getInstance().hasKey("musicsound"));
	EXPECT_FALSE(eng::UserDefault::getInstance().getBoolForKey("musicsound"));
}
