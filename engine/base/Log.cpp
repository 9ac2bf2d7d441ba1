/*
 * Formats each message into one string, then hands it to the newest capture, to stderr, or to
 * both. One global mutex guards which capture is active, and each capture has a second mutex for
 * its own lines.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {

namespace {
std::mutex &logMutex()
{
	// Built on first use, so logging works even during static initialisation.
	static std::mutex mutex;
	return mutex;
}
LogCapture *activeCapture = nullptr;
}

void deliverLogLine(const std::string &line)
{
	// Held until the line is delivered, so a capture cannot finish its destructor while add() is
	// using it.
	std::lock_guard<std::mutex> lock(logMutex());
	bool toStderr = true;
	if(activeCapture)
	{
		activeCapture->add(line);
		toStderr = activeCapture->echo;
	}
	if(toStderr)
		std::fprintf(stderr, "%s\n", line.c_str());
}

void log(const char *format, ...)
{
	va_list args;
	va_start(args, format);
	va_list copy;
	// The measuring pass consumes its argument list, so the writing pass needs another.
	va_copy(copy, args);
	int length = std::vsnprintf(nullptr, 0, format, copy);
	va_end(copy);
	std::string line;
	if(length > 0)
	{
		// Leaves room for the terminator: "abc" needs 4 bytes, then shrinks back to 3.
		line.resize(static_cast<size_t>(length) + 1);
		std::vsnprintf(line.data(), line.size(), format, args);
		line.resize(static_cast<size_t>(length));
	}
	va_end(args);
	// Delivery to stderr appends its own newline.
	while(!line.empty() && line.back() == '\n')
		line.pop_back();
	deliverLogLine(line);
}

LogCapture::LogCapture(bool echo)
	: echo(echo)
{
	std::lock_guard<std::mutex> lock(logMutex());
	previous = activeCapture;
	activeCapture = this;
}

LogCapture::~LogCapture()
{
	std::lock_guard<std::mutex> lock(logMutex());
	// Captures end in reverse order of their start; unlink wherever we sit.
	if(activeCapture == this)
		activeCapture = previous;
}

std::vector<std::string> LogCapture::lines() const
{
	std::lock_guard<std::mutex> lock(mutex);
	return captured;
}

bool LogCapture::contains(const std::string &text) const
{
	std::lock_guard<std::mutex> lock(mutex);
	for(const std::string &line : captured)
		if(line.find(text) != std::string::npos)
			return true;
	return false;
}

void LogCapture::clear()
{
	std::lock_guard<std::mutex> lock(mutex);
	captured.clear();
}

void LogCapture::add(const std::string &line)
{
	std::lock_guard<std::mutex> lock(mutex);
	captured.push_back(line);
}

} // namespace eng
