/*
 * Tests the two directions of traffic between the game and its platform: named static calls going
 * out, and named callbacks coming back. Calls are answered by handlers registered under class
 * path, name and signature, and each test reads both the returned optional and the bridge's record
 * of calls. Callbacks posted from another thread wait in the main thread queue until it is
 * drained. Bridge and queue are process-wide, so the fixture empties both around a test.
 */
#include "engine/platform/AppBridge.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/DesktopOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using eng::AppBridge;

const char *const kClass = "org/example/game/AppActivity";

class AppBridgeTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		bridge().reset();
		eng::MainThreadQueue::getInstance().clear();
	}
	void TearDown() override
	{
		bridge().reset();
		eng::MainThreadQueue::getInstance().clear();
	}
	AppBridge &bridge() { return AppBridge::getInstance(); }
};

TEST_F(AppBridgeTest, LookupsFailOnAnyPartOfTheKeyAsOnADevice)
{
	bridge().registerStaticMethod(kClass, "GetMusicEnable", "()Z", [](const AppBridge::Args &) {
		return AppBridge::Value(false);
	});
	struct LookupCase { const char *classPath; const char *name; const char *signature; bool found; };
	const LookupCase cases[] = {
		{kClass, "GetMusicEnable", "()Z", true},
		{"org/example/Other", "GetMusicEnable", "()Z", false},
		{kClass, "getMusicEnable", "()Z", false},
		{kClass, "GetMusicEnable", "()I", false},
	};
	for(const LookupCase &c : cases)
	{
		SCOPED_TRACE(std::string(c.classPath) + " " + c.name + c.signature);
		std::optional<bool> value = bridge().callStaticBooleanMethod(c.classPath, c.name, c.signature);
		EXPECT_EQ(value.has_value(), c.found);
		if(value)
		{
			EXPECT_FALSE(*value);
		}
	}
	// A method of another return type than asked for gives nothing either.
	EXPECT_FALSE(bridge().callStaticStringMethod(kClass, "GetMusicEnable", "()Z").has_value());
	// Four table rows plus the string call make five, so lookups that fail are recorded as well.
	EXPECT_EQ(bridge().getCalls().size(), 5u);
	// Four of the five calls carry this exact name, so the count does not go by name alone. Two of
	// them used the whole registered key: the first row and the string call.
	EXPECT_EQ(bridge().countCalls("GetMusicEnable"), 2);
}

TEST_F(AppBridgeTest, DesktopDefaultsComeFromTheCommandLine)
{
	const char *argv[] = {"client", "--login-name=Player7", "--no-sound", "--bogus"};
	eng::DesktopOptions options = eng::DesktopOptions::fromArguments(4, argv);
	int exits = 0;
	options.exitPrompt = [&] { ++exits; };
	bridge().installDesktopDefaults(kClass, options);

	// Comparing the optional itself checks presence and value at once, since an empty optional
	// equals no string.
	EXPECT_EQ(bridge().callStaticStringMethod(kClass, "GetUserName", "()Ljava/lang/String;"), "Player7");
	EXPECT_EQ(bridge().callStaticBooleanMethod(kClass, "GetMusicEnable", "()Z"), false);
	EXPECT_TRUE(bridge().callStaticVoidMethod(kClass, "GameExit", "()V"));
	EXPECT_EQ(exits, 1);
	const char *dialog = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
	EXPECT_TRUE(bridge().callStaticVoidMethod(kClass, "ShowSysDialog", dialog, {"t", "m", "no", "yes"}));
	EXPECT_EQ(bridge().getCalls().back().args, (AppBridge::Args{"t", "m", "no", "yes"}));

	// A count of 1 covers just the program name, so the options further along the same array must
	// not be read.
	eng::DesktopOptions plain = eng::DesktopOptions::fromArguments(1, argv);
	EXPECT_EQ(plain.loginName, "");
	EXPECT_TRUE(plain.soundAllowed);
}

TEST_F(AppBridgeTest, PlatformCallbacksRunOnTheMainThreadAtTheNextDrain)
{
	std::vector<std::string> answers;
	std::thread::id mainThread = std::this_thread::get_id();
	bool onMain = true;
	bridge().registerNativeCallback("OnPositive", [&] {
		answers.push_back("positive");
		onMain = onMain && std::this_thread::get_id() == mainThread;
	});
	bridge().registerNativeCallback("OnNegative", [&] { answers.push_back("negative"); });
	std::thread platform([this] {
		bridge().postNativeCallback("OnNegative");
		bridge().postNativeCallback("OnPositive");
		// Nothing is registered under this name, so the drain must pass over it and leave the two
		// answers as they are.
		bridge().postNativeCallback("OnUnknown");
	});
	platform.join();
	// The join has finished all three posts, so an empty list shows that posting only queues. It
	// also means no other thread touches the list from here on.
	EXPECT_TRUE(answers.empty());
	eng::MainThreadQueue::getInstance().drain();
	EXPECT_EQ(answers, (std::vector<std::string>{"negative", "positive"}));
	EXPECT_TRUE(onMain);
}

} // namespace
