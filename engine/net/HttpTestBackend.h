#pragma once

#include "engine/net/HttpBackend.h"

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

// Answers exchanges in-process, for tests: a handler decides the response,
// or gives none at all. Runs on the worker thread; the handler must be safe
// to call there. Keeps a copy of every exchange it saw.
class HttpTestBackend : public HttpBackend
{
public:
	using Handler = std::function<std::optional<HttpResponse>(const HttpExchange &)>;

	explicit HttpTestBackend(Handler handler);
	std::optional<HttpResponse> perform(const HttpExchange &exchange, const std::atomic<bool> &cancel) override;

	std::vector<HttpExchange> getExchanges() const;

	// Ready-made answers.
	static HttpResponse ok(const std::string &body);
	static HttpResponse status(long code, const std::string &body = std::string());

private:
	Handler handler;
	mutable std::mutex mutex;
	std::vector<HttpExchange> exchanges;
};

} // namespace eng
