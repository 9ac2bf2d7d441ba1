// The desktop client: starts the game as the platform would and runs its
// frame loop, with a console for taps, typing, screen dumps and checks.

#include "Classes/battle/BattleField.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/JniFunctions.h"
#include "Classes/game/GameFeatures.h"
#include "desktop/Console.h"
#include "desktop/FrameLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AppBridge.h"
#include "engine/platform/DesktopOptions.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"

#include <cstring>
#include <iostream>
#include <optional>
#include <string>

namespace {

struct Options
{
	std::string resources = CLIENT_RESOURCES;
	std::string settings = "client-settings.txt";
	std::string script;
	// Every exchange goes to this "host:port" instead of the one its server's
	// URL names (the URL stays): a walk's own local server on a free port.
	std::string connectTo;
	// Frames as fast as the machine allows instead of at the frame rate.
	bool fastForward = false;
	// The local time of day the run starts at, in seconds after midnight.
	std::optional<int> localTime;
	eng::DesktopOptions platform;
};

const char *const Usage = "usage: client [--resources DIR] [--settings FILE] [--login-name NAME] [--no-sound] "
						  "[--script FILE [--fast-forward]] [--local-time HH:MM] [--connect-to HOST:PORT]\n";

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
		else if(arg == "--fast-forward")
			options.fastForward = true;
		else if(arg == "--connect-to" && hasValue && std::strchr(argv[i + 1], ':'))
			options.connectTo = argv[++i];
		else if(arg == "--local-time" && hasValue && eng::LocalClock::parseTimeOfDay(argv[i + 1]))
			options.localTime = eng::LocalClock::parseTimeOfDay(argv[++i]);
		else
		{
			std::cerr << "client: unknown or incomplete option \"" << arg << "\"\n" << Usage;
			return false;
		}
	}
	if(options.fastForward && options.script.empty())
	{
		std::cerr << "client: --fast-forward needs --script: a typist needs the frame rate\n" << Usage;
		return false;
	}
	return true;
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

	if(!options.connectTo.empty())
		eng::HttpClient::getInstance().setConnectTo(options.connectTo);
	console.addScreenSource(BattleField::ScreenLines);

	// A script sees the same frames however the machine and the server keep up.
	FrameLoop loop;
	loop.paced = !options.fastForward;
	loop.holdForReplies = !options.script.empty();
	{
		AppDelegate app(GameFeatures::ForStartUp());
		if(!app.didFinishLaunching())
			return 1;
		loop.run(console);
	}
	if(console.getFailedExpects() > 0)
	{
		std::cerr << "client: " << console.getFailedExpects() << " expect line(s) did not hold\n";
		return 1;
	}
	return 0;
}
