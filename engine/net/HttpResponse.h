#pragma once

#include <string>
#include <vector>

namespace eng {

// The outcome of one exchange, as the worker saw it. success means the
// exchange completed and the server answered with a 2xx status; a transport
// failure has status 0 and says why in errorText.
struct HttpResponse
{
	bool success = false;
	long statusCode = 0;
	std::vector<char> body;
	std::string errorText;

	bool isSuccess() const { return success; }
	long getStatusCode() const { return statusCode; }
	const std::vector<char> &getBody() const { return body; }
	const std::string &getErrorText() const { return errorText; }
};

} // namespace eng
