/*
 * Records each exchange, then lets the handler answer it; the mutex guards only the record.
 */
#include "engine/net/HttpTestBackend.h"

namespace eng {

HttpTestBackend::HttpTestBackend(Handler handler)
	: handler(std::move(handler))
{
}

std::optional<HttpResponse> HttpTestBackend::perform(const HttpExchange &exchange, const std::atomic<bool> &)
{
	{
		// Released before the handler runs, so the handler may itself call getExchanges().
		std::lock_guard<std::mutex> lock(mutex);
		exchanges.push_back(exchange);
	}
	// Without a handler the exchange is still recorded, but gets no response.
	if(!handler)
		return std::nullopt;
	return handler(exchange);
}

std::vector<HttpExchange> HttpTestBackend::getExchanges() const
{
	std::lock_guard<std::mutex> lock(mutex);
	return exchanges;
}

HttpResponse HttpTestBackend::ok(const std::string &body)
{
	return status(200, body);
}

HttpResponse HttpTestBackend::status(long code, const std::string &body)
{
	HttpResponse response;
	response.statusCode = code;
	// 299 succeeds; 300 fails with "HTTP status 300".
	response.success = code >= 200 && code < 300;
	response.body.assign(body.begin(), body.end());
	if(!response.success)
		response.errorText = "HTTP status " + std::to_string(code);
	return response;
}

} // namespace eng
