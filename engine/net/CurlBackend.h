#pragma once

#include "engine/net/HttpBackend.h"

namespace eng {

// The real network: one blocking POST per exchange through libcurl.
class CurlBackend : public HttpBackend
{
public:
	CurlBackend();
	std::optional<HttpResponse> perform(const HttpExchange &exchange, const std::atomic<bool> &cancel) override;
};

} // namespace eng
