#pragma once

namespace eng {

// The application object the platform drives: the game derives from it and
// answers the three lifecycle calls. One lives at a time; the desktop entry
// (or a test harness) creates it, calls didFinishLaunching once, and sends
// the background and foreground calls when the app loses and regains the
// screen.
class Application
{
public:
	// The live application object, or null.
	static Application *getInstance();

	Application();
	virtual ~Application();
	Application(const Application &) = delete;
	Application &operator=(const Application &) = delete;

	// Set up the Director and run the first scene; false aborts the start.
	virtual bool didFinishLaunching() = 0;
	// The app left the screen: stop what must not run unseen.
	virtual void didEnterBackground() {}
	// The app is back on screen.
	virtual void willEnterForeground() {}

	// The desktop loop: launches, then steps the Director in real time at its
	// frame interval until it ends. Returns the process exit status.
	int run();
};

} // namespace eng
