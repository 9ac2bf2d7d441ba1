#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

// The outcome of one exchange, as the worker saw it. success means the
// exchange completed and the server answered with a 2xx status; a transport
// failure has status 0 and says why in errorText. A body past the request's
// limit is a failure too, with the status the server sent and no body.
struct HttpResponse
{
	bool success = false;
	long statusCode = 0;
	std::vector<char> body;
	std::string errorText;
	bool bodyTooLarge = false;

	bool isSuccess() const { return success; }
	long getStatusCode() const { return statusCode; }
	const std::vector<char> &getBody() const { return body; }
	const std::string &getErrorText() const { return errorText; }
	bool isBodyTooLarge() const { return bodyTooLarge; }

	// The failure of a body longer than `limit` bytes, after a status of `status`.
	static HttpResponse tooLarge(long status, size_t limit)
	{
		HttpResponse response;
		response.statusCode = status;
		response.bodyTooLarge = true;
		response.errorText = "response body larger than " + std::to_string(limit) + " bytes";
		return response;
	}
};

} // namespace eng
