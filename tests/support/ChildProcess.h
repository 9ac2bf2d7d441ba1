#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A program the test runs as its child, its standard output and error into
// files (either may be "/dev/null"). A child still running when the object
// goes is killed and reaped, so a failed test leaves no process behind.
class ChildProcess
{
public:
	// Starts `words`: the program's path, then its arguments.
	ChildProcess(std::vector<std::string> words, const std::string &outFile, const std::string &errFile);
	~ChildProcess();
	ChildProcess(const ChildProcess &) = delete;
	ChildProcess &operator=(const ChildProcess &) = delete;

	bool started() const { return pid > 0; }
	// The exit code once the program has ended within `limit`; nothing when
	// it did not start, still runs or died of a signal.
	std::optional<int> exitCode(std::chrono::milliseconds limit);
	// Waits for the program's end: its exit code, or -1 when it did not start
	// or died of a signal.
	int wait();
	void terminate();

private:
	std::optional<int> codeOf() const;

	pid_t pid = -1;
	std::optional<int> status;
};

// The whole of a file the program wrote; empty when there is none.
std::string ReadFile(const std::string &path);
