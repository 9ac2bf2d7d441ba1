#pragma once

#include "engine/net/HttpExchange.h"
#include "engine/net/HttpResponse.h"

#include <atomic>
#include <optional>

namespace eng {

// Performs one exchange on the HTTP worker thread. No response at all
// (nullopt) reaches the completion as an absent response. `cancel` turns true
// when the client shuts down; a long exchange should give up then.
class HttpBackend
{
public:
	virtual ~HttpBackend() = default;
	virtual std::optional<HttpResponse> perform(const HttpExchange &exchange, const std::atomic<bool> &cancel) = 0;
};

} // namespace eng
