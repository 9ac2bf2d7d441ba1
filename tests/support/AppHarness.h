#pragma once

#include "tests/support/FakeGameServer.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Application;
class LogCapture;
class Widget;
}

// How AppHarness sets up the world of one test.
struct HarnessOptions
{
	// Makes the application object under test (required).
	std::function<std::unique_ptr<eng::Application>()> factory;
	// Resource roots searched in order; empty means the shipped resources/.
	std::vector<std::string> resourceRoots;
	// The platform side: the class path the app looks its static methods up
	// under, and what they answer.
	std::string bridgeClassPath;
	std::string loginName = "tester";
	bool soundAllowed = true;
	// Every HTTP exchange goes to the fake server, whatever URL it names, so
	// the shipped server list works unchanged.
	bool routeToFakeServer = true;
	// Logged lines are captured; also echoed to stderr when set.
	bool echoLogs = false;
};

// Boots an application object headless against a fake game server and
// drives it as a player would: steps the virtual clock, taps widgets by name
// through the touch router, and delivers HTTP replies at a frame boundary.
// Every engine singleton is reset before the boot and at tear-down, so each
// test starts clean. One harness at a time, on the test's main thread.
class AppHarness
{
public:
	static constexpr std::chrono::milliseconds kNetworkLimit{10000};

	static std::string shippedResources();

	explicit AppHarness(HarnessOptions options);
	// Tears everything down (see shutdown).
	~AppHarness();
	AppHarness(const AppHarness &) = delete;
	AppHarness &operator=(const AppHarness &) = delete;

	// Lifecycle. boot() points the engine at this test's world, makes the
	// application object and returns what its didFinishLaunching says.
	bool boot();
	// Destroys the application object (its destructor runs), resets the
	// engine, then runs the clean-ups; the fake server, its records and the
	// settings file stay.
	void shutdown();
	// A process restart: shutdown, then boot with the same settings file.
	bool restart();
	// The app leaves and regains the screen.
	void enterBackground();
	void enterForeground();
	// Runs at every shutdown after the app is gone: the place for a game
	// singleton's Destroy().
	void addCleanup(std::function<void()> cleanup);

	eng::Application *app() const { return application.get(); }
	template <class T>
	T *appAs() const { return dynamic_cast<T *>(application.get()); }
	FakeGameServer &server() { return fakeServer; }
	eng::LogCapture &logs() { return *capture; }
	const std::string &settingsPath() const { return settingsFile; }
	const TempFolder &folder() const { return scratch; }
	// Times the app asked for the platform's exit prompt.
	int getExitPromptCount() const { return exitPrompts; }

	// Virtual time.
	void stepFrames(int frames);
	void stepSeconds(double seconds);
	// Waits in real time (bounded) until the HTTP worker has finished every
	// exchange sent so far, then steps one frame, which delivers the
	// completions. False when the worker did not finish in time.
	bool deliverReplies(std::chrono::milliseconds limit = kNetworkLimit);
	// Repeats deliverReplies while requests are outstanding (a reply handler
	// may send the next request), at most `rounds` times.
	bool deliverAllReplies(int rounds = 10);

	// The player. tap() sends a real touch to the centre of the front-most
	// visible widget of that name; false when there is none.
	bool tap(const std::string &name);
	eng::Widget *findVisible(const std::string &name) const;
	// The visible widgets, one line each (see UiDriver::dumpScreen).
	std::vector<std::string> screen() const;
	// True when some line of screen() contains `text`.
	bool screenShows(const std::string &text) const;

private:
	void resetEngine();

	HarnessOptions options;
	FakeGameServer fakeServer;
	TempFolder scratch{"harness"};
	std::string settingsFile;
	std::unique_ptr<eng::LogCapture> capture;
	std::unique_ptr<eng::Application> application;
	std::vector<std::function<void()>> cleanups;
	std::vector<std::string> savedRoots;
	int exitPrompts = 0;
};
