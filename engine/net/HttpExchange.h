#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

// What the worker thread needs of a request: a plain copy taken at send time,
// so the worker never touches the reference-counted request itself.
struct HttpExchange
{
	std::string url;
	std::vector<std::string> headers;
	std::vector<char> body;
	std::string tag;
	long connectTimeoutSeconds = 0;
	long readTimeoutSeconds = 0;
	// "host:port" every exchange connects to instead of the URL's own, keeping
	// the URL and its Host header; empty for none.
	std::string connectTo;
	// The most body bytes the response may carry; 0 for no limit.
	size_t responseLimit = 0;
};

} // namespace eng
