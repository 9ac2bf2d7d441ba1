// The desktop client: starts the game as the platform would and runs its
// frame loop in real time, with a console for taps, typing and screen dumps.

#include "Classes/core/AppDelegate.h"
#include "Classes/core/JniFunctions.h"
#include "Classes/game/GameFeatures.h"
#include "desktop/Console.h"
#include "desktop/SceneWatch.h"
#include "engine/base/Log.h"
#include "engine/platform/AppBridge.h"
#include "engine/platform/DesktopOptions.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"

#include <chrono>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

namespace {

struct Options
{
	std::string resources = CLIENT_RESOURCES;
	std::string settings = "client-settings.txt";
	std::string script;
	// The local time of day the run starts at, in seconds after midnight.
	std::optional<int> localTime;
	eng::DesktopOptions platform;
};

const char *const Usage = "usage: client [--resources DIR] [--settings FILE] [--login-name NAME] [--no-sound] "
						  "[--script FILE] [--local-time HH:MM]\n";

bool ParseArguments(int argc, char **argv, Options &options)
{
	for(int i = 1; i < argc; ++i)
	{
		std::string arg = argv[i];
		bool hasValue = i + 1 < argc;
		if(arg == "--no-sound")
			options.platform.soundAllowed = false;
		else if(arg == "--resources" && hasValue)
			options.resources = argv[++i];
		else if(arg == "--settings" && hasValue)
			options.settings = argv[++i];
		else if(arg == "--login-name" && hasValue)
			options.platform.loginName = argv[++i];
		else if(arg == "--script" && hasValue)
			options.script = argv[++i];
		else if(arg == "--local-time" && hasValue && eng::LocalClock::parseTimeOfDay(argv[i + 1]))
			options.localTime = eng::LocalClock::parseTimeOfDay(argv[++i]);
		else
		{
			std::cerr << "client: unknown or incomplete option \"" << arg << "\"\n" << Usage;
			return false;
		}
	}
	return true;
}

// Steps the Director on the wall clock at its frame interval; the console's
// commands run between frames. Frames lost to a stall are not caught up.
void RunFrameLoop(Console &console)
{
	using Clock = std::chrono::steady_clock;
	eng::Director &director = eng::Director::getInstance();
	SceneWatch watch;
	const Clock::time_point start = Clock::now();
	Clock::time_point next = start;
	watch.check(director.getRunningScene());
	while(!director.isEnded())
	{
		double now = std::chrono::duration<double>(Clock::now() - start).count();
		if(!console.poll(now))
		{
			watch.clear();
			director.end();
		}
		director.step();
		if(director.isEnded())
			break;
		watch.check(director.getRunningScene());

		auto interval = std::chrono::duration_cast<Clock::duration>(
			std::chrono::duration<double>(director.getAnimationInterval()));
		next += interval;
		if(next < Clock::now())
			next = Clock::now();
		std::this_thread::sleep_until(next);
	}
	watch.clear();
}

} // namespace

int main(int argc, char **argv)
{
	Options options;
	if(!ParseArguments(argc, argv, options))
		return 2;

	Console console(std::cout);
	if(options.script.empty())
		console.useStandardInput();
	else if(!console.openScript(options.script))
	{
		std::cerr << "client: cannot read the script \"" << options.script << "\"\n";
		return 2;
	}

	if(options.localTime)
		eng::LocalClock::getInstance().startAtTimeOfDay(*options.localTime);

	eng::FileUtils::getInstance().setSearchRoots({options.resources});
	eng::UserDefault::getInstance().setFilePath(options.settings);
	// The platform's exit prompt: on the desktop, the player has confirmed.
	options.platform.exitPrompt = [] { eng::Director::getInstance().end(); };
	eng::AppBridge::getInstance().installDesktopDefaults(JavaBridgeClass, options.platform);
	RegisterDialogCallbacks();

	{
		AppDelegate app(GameFeatures::ForStartUp());
		if(!app.didFinishLaunching())
			return 1;
		RunFrameLoop(console);
	}
	return 0;
}
