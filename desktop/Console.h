#pragma once

#include <deque>
#include <ostream>
#include <string>

// The desktop client's console: one command a line, from a script file or
// from standard input, run between frames so that every command sees the
// screen a player would. Commands: tap NAME, touch X Y, type NAME TEXT,
// back, wait SECONDS, screen, quit.
class Console
{
public:
	explicit Console(std::ostream &out) : out(out) {}

	// Commands from a file, read whole now; false when it cannot be read.
	bool openScript(const std::string &path);
	// Commands from standard input, read as they arrive without ever blocking
	// the frame loop.
	void useStandardInput();

	// Runs the commands that are due at `now` (seconds on the loop's clock)
	// up to the next wait. False once the run should end: after quit, or
	// when the input has ended and no wait is pending.
	bool poll(double now);
	// One command line; false for quit.
	bool execute(const std::string &line, double now);

private:
	void readStandardInput();

	std::ostream &out;
	std::deque<std::string> lines;
	std::string partial;
	int inputFd = -1;
	bool inputEnded = false;
	bool quit = false;
	double resumeAt = 0;
};
