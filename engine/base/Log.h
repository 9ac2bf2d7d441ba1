#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

// The platform log: printf-style, thread-safe, one line per call, to stderr
// unless a LogCapture is active. Formats are checked by the compiler.
void log(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Collects every log line written while it lives, for tests to assert on;
// lines still go to stderr when `echo` is set. Captures nest: the newest one
// receives the lines until it ends.
class LogCapture
{
public:
	explicit LogCapture(bool echo = false);
	~LogCapture();
	LogCapture(const LogCapture &) = delete;
	LogCapture &operator=(const LogCapture &) = delete;

	std::vector<std::string> lines() const;
	// True when some line contains `text`.
	bool contains(const std::string &text) const;
	void clear();

private:
	friend void deliverLogLine(const std::string &line);
	void add(const std::string &line);

	bool echo;
	LogCapture *previous = nullptr;
	mutable std::mutex mutex;
	std::vector<std::string> captured;
};

} // namespace eng
