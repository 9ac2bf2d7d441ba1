/*
 * Runs an application inside a test, with its own settings file, a fake server and captured logs.
 * boot() clears the engine's shared singletons, configures them and launches what the factory
 * makes. The test then steps frames, delivers HTTP replies and taps widgets, and shutdown() takes
 * the application down before the engine. Because the singletons outlive a harness, the destructor
 * also puts back the file search roots found at the start.
 */
#include "tests/support/AppHarness.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AppBridge.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/DesktopOptions.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/RandomSource.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/ui/UiDriver.h"

std::string AppHarness::shippedResources()
{
	return std::string(HARNESS_SOURCE_ROOT) + "/resources";
}

// The search roots are saved here, before boot() replaces them. The parameter has been moved from,
// so the body works on the member.
AppHarness::AppHarness(HarnessOptions harnessOptions)
	: options(std::move(harnessOptions)), settingsFile(scratch.file("UserDefault.json")),
	capture(std::make_unique<eng::LogCapture>(options.echoLogs)),
	savedRoots(eng::FileUtils::getInstance().getSearchRoots())
{
	if(options.resourceRoots.empty())
		options.resourceRoots.push_back(shippedResources());
}

AppHarness::~AppHarness()
{
	shutdown();
	eng::FileUtils::getInstance().setSearchRoots(savedRoots);
	fakeServer.stop();
}

// Starts from a clean engine even when an application is still running, which is what lets
// restart() simply call it. The settings come after shutdown(), which would reset them. Returns
// false without a factory, without an application, or when the launch itself fails.
bool AppHarness::boot()
{
	shutdown();
	eng::FileUtils::getInstance().setSearchRoots(options.resourceRoots);
	eng::UserDefault::getInstance().setFilePath(settingsFile);

	eng::DesktopOptions platform;
	platform.loginName = options.loginName;
	platform.soundAllowed = options.soundAllowed;
	platform.exitPrompt = [this] { ++exitPrompts; };
	eng::AppBridge::getInstance().installDesktopDefaults(options.bridgeClassPath, platform);

	// Needed at every boot, since shutdown() destroys the client, and before the application
	// exists, so that requests made during its launch are routed too.
	if(options.routeToFakeServer)
		eng::HttpClient::getInstance().setConnectTo(fakeServer.getHostPort());

	if(!options.factory)
	{
		eng::log("AppHarness: no application factory");
		return false;
	}
	application = options.factory();
	return application && application->didFinishLaunching();
}

void AppHarness::shutdown()
{
	// The app goes first: its destructor may still write settings or stop music.
	application.reset();
	// The list is not emptied, so a cleanup runs at each shutdown, including the one at the start
	// of boot(), and must bear being run again. The engine is still up at this point.
	for(const std::function<void()> &cleanup : cleanups)
		cleanup();
	resetEngine();
}

bool AppHarness::restart()
{
	return boot();
}

void AppHarness::enterBackground()
{
	if(application)
		application->didEnterBackground();
}

void AppHarness::enterForeground()
{
	if(application)
		application->willEnterForeground();
}

void AppHarness::addCleanup(std::function<void()> cleanup)
{
	cleanups.push_back(std::move(cleanup));
}

void AppHarness::stepFrames(int frames)
{
	eng::Director::getInstance().stepFrames(frames);
}

void AppHarness::stepSeconds(double seconds)
{
	eng::Director::getInstance().advance(seconds);
}

// The frame is stepped even after a timeout, so replies that did finish still reach the
// application.
bool AppHarness::deliverReplies(std::chrono::milliseconds limit)
{
	bool idle = eng::HttpClient::getInstance().waitUntilIdle(limit);
	if(!idle)
		eng::log("AppHarness: the HTTP worker did not finish within %lld ms", static_cast<long long>(limit.count()));
	eng::Director::getInstance().step();
	return idle;
}

// A reply may lead to another request, which takes one more round. The result is false when a wait
// times out or when requests are still pending after the last round.
bool AppHarness::deliverAllReplies(int rounds)
{
	for(int i = 0; i < rounds && eng::HttpClient::getInstance().getPendingCount() > 0; ++i)
		if(!deliverReplies())
			return false;
	return eng::HttpClient::getInstance().getPendingCount() == 0;
}

bool AppHarness::tap(const std::string &name)
{
	return eng::UiDriver::tap(name);
}

eng::Widget *AppHarness::findVisible(const std::string &name) const
{
	return eng::UiDriver::findVisible(name);
}

std::vector<std::string> AppHarness::screen() const
{
	return eng::UiDriver::dumpScreen();
}

// Matches part of a line, so "40" is also found in "140".
bool AppHarness::screenShows(const std::string &text) const
{
	for(const std::string &line : screen())
		if(line.find(text) != std::string::npos)
			return true;
	return false;
}

void AppHarness::resetEngine()
{
	// The worker stops first, so nothing is posted to the main thread once
	// the queue has been emptied.
	eng::HttpClient::destroyInstance();
	eng::MainThreadQueue::getInstance().clear();
	eng::Director::getInstance().reset();
	eng::AudioEngine::getInstance().reset();
	eng::AppBridge::getInstance().reset();
	eng::UserDefault::getInstance().reset();
	eng::RandomSource::getInstance().reset();
	eng::LocalClock::getInstance().reset();
}
