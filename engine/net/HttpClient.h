#pragma once

#include "engine/base/RefPtr.h"
#include "engine/net/HttpRequest.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class HttpBackend;

// Sends POST requests asynchronously: one worker thread performs the
// exchanges one after another in the order they were sent; each completion
// is posted to the MainThreadQueue and so runs on the main thread at the
// start of a later frame step, never inside send(). Main thread only, except
// waitUntilIdle().
class HttpClient
{
public:
	static constexpr long kDefaultConnectTimeoutSeconds = 30;
	static constexpr long kDefaultReadTimeoutSeconds = 60;

	static HttpClient &getInstance();
	// Stops the worker (an exchange in flight is abandoned), drops what is
	// queued and releases every request without completing it. The next
	// getInstance() starts afresh with the defaults. Not from inside a completion.
	static void destroyInstance();

	HttpClient(const HttpClient &) = delete;
	HttpClient &operator=(const HttpClient &) = delete;
	~HttpClient();

	// Retains the request until its completion has run. The request's data is
	// copied now: later changes to it affect only later sends.
	void send(HttpRequest *request);

	// Time-outs of later sends, in seconds; 0 means none.
	void setTimeoutForConnect(long seconds) { connectTimeout = seconds; }
	long getTimeoutForConnect() const { return connectTimeout; }
	void setTimeoutForRead(long seconds) { readTimeout = seconds; }
	long getTimeoutForRead() const { return readTimeout; }

	// Where exchanges go. The default (and null) backend is libcurl over the network.
	void setBackend(std::unique_ptr<HttpBackend> backend);
	// Connect every later exchange to "host:port" whatever its URL names (the
	// URL and its Host header stay): tests point a shipped server list at a
	// local server this way. Empty restores normal routing.
	void setConnectTo(const std::string &hostPort) { connectTo = hostPort; }

	// Requests sent and not completed yet.
	size_t getPendingCount() const;
	// Blocks until the worker has performed every queued exchange and posted
	// its completion, or until `limit` has passed; false on time-out.
	// Callable from any thread.
	bool waitUntilIdle(std::chrono::milliseconds limit) const;

private:
	struct Worker;
	struct Deliveries;

	HttpClient();

	std::shared_ptr<Worker> worker;
	std::shared_ptr<Deliveries> deliveries;
	uint64_t nextId = 1;
	long connectTimeout = kDefaultConnectTimeoutSeconds;
	long readTimeout = kDefaultReadTimeoutSeconds;
	std::string connectTo;
};

} // namespace eng
