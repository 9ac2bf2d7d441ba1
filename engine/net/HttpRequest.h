#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

struct HttpResponse;

// One POST to send with the HttpClient: URL, header lines sent exactly as
// given, a binary body, an optional tag and the completion. Each send hands
// the client a copy of the request's data, so the request may be changed or
// sent again while an earlier exchange is still in flight.
class HttpRequest : public Ref
{
public:
	// Runs on the main thread in a later frame step; `response` is null when
	// the exchange produced no response at all. The client keeps the request
	// alive until its completion has run.
	using Completion = std::function<void(HttpRequest *request, HttpResponse *response)>;

	static RefPtr<HttpRequest> create();

	void setUrl(const std::string &value) { url = value; }
	const std::string &getUrl() const { return url; }
	void setHeaders(std::vector<std::string> lines) { headers = std::move(lines); }
	const std::vector<std::string> &getHeaders() const { return headers; }
	void setRequestData(const char *data, size_t size);
	const std::vector<char> &getRequestData() const { return body; }
	void setTag(const std::string &value) { tag = value; }
	const std::string &getTag() const { return tag; }
	void setResponseCallback(Completion callback) { completion = std::move(callback); }
	const Completion &getResponseCallback() const { return completion; }
	// The most body bytes a response may carry; a longer one fails as too
	// large and is not read past the limit. 0, the default, means no limit.
	void setResponseLimit(size_t bytes) { responseLimit = bytes; }
	size_t getResponseLimit() const { return responseLimit; }

private:
	HttpRequest() = default;

	std::string url;
	std::vector<std::string> headers;
	std::vector<char> body;
	std::string tag;
	Completion completion;
	size_t responseLimit = 0;
};

} // namespace eng
