#pragma once

#include "engine/net/HttpBackend.h"

#include <memory>

namespace eng {

// The real network: one blocking POST per exchange through libcurl. Cookies
// the servers set are kept in memory for the backend's life and sent back on
// later exchanges, as a browser does for one session; they are never written
// anywhere, so a session ends with the run.
class CurlBackend : public HttpBackend
{
public:
	CurlBackend();
	~CurlBackend() override;
	CurlBackend(const CurlBackend &) = delete;
	CurlBackend &operator=(const CurlBackend &) = delete;

	std::optional<HttpResponse> perform(const HttpExchange &exchange, const std::atomic<bool> &cancel) override;

private:
	struct Cookies;
	std::unique_ptr<Cookies> cookies;
};

} // namespace eng
