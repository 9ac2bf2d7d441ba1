#pragma once

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The desktop client's console: one command a line, from a script file or
// from standard input, run between frames so that every command sees the
// screen a player would. Commands: tap WIDGET, touch X Y, swipe X1 Y1 X2 Y2,
// type WIDGET TEXT, back, wait SECONDS, screen, expect WIDGET [TEXT | "TEXT" |
// <IMAGE>], expect !WIDGET (no such widget shows), quit. A WIDGET is a name
// or a path of names, "A/B" naming B inside A (see UiDriver). An expect line
// that does not hold is printed with what the
// screen shows instead, and counted.
class Console
{
public:
	// What `screen` lists after the widgets: lines of its own, such as the
	// cards of a battle. Empty when it has nothing to show.
	using ScreenSource = std::function<std::vector<std::string>()>;

	static constexpr const char *Commands =
		"tap WIDGET, touch X Y, swipe X1 Y1 X2 Y2, type WIDGET TEXT, back, wait SECONDS, screen, "
		"expect WIDGET [TEXT | <IMAGE>], expect !WIDGET, quit";

	explicit Console(std::ostream &out) : out(out) {}

	// Commands from a file, read whole now; false when it cannot be read.
	bool openScript(const std::string &path);
	// Commands from standard input, read as they arrive without ever blocking
	// the frame loop.
	void useStandardInput();
	void addScreenSource(ScreenSource source) { screenSources.push_back(std::move(source)); }

	// Runs the commands that are due at `now` (seconds on the game's clock)
	// up to the next wait. False once the run should end: after quit, or
	// when the input has ended and no wait is pending.
	bool poll(double now);
	// One command line; false for quit.
	bool execute(const std::string &line, double now);

	// The expect lines that did not hold; the client's exit status says so.
	int getFailedExpects() const { return failedExpects; }

private:
	void readStandardInput();
	// `rest`: what the line asks after the widget (see ParseExpected).
	void expect(const std::string &address, const std::string &rest);

	std::ostream &out;
	std::deque<std::string> lines;
	std::string partial;
	std::vector<ScreenSource> screenSources;
	int inputFd = -1;
	bool inputEnded = false;
	bool quit = false;
	double resumeAt = 0;
	int failedExpects = 0;
};
