#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

// The HTTP side of a game server on this machine: listens on 127.0.0.1 and
// hands every POST, whatever its path, to one answering function, which runs
// on the front's worker threads (several at once when requests overlap).
// It holds against clients that misbehave: a body past the limit is refused
// with 413 before it is read, a request must arrive whole within a few
// seconds and an idle connection is closed as soon, and every connection has
// a thread of its own, so a handful of slow ones never keep the rest waiting.
class HttpFront
{
public:
	// What a client may ask of the front.
	struct Limits
	{
		// Far above any request the game sends, far below memory.
		size_t maxBodyBytes = 64 * 1024;
		// From a request's first byte to its last.
		std::chrono::milliseconds requestTime{5000};
		// A kept-alive connection waits this long for its next request.
		std::chrono::milliseconds idleTime{5000};
		// Connections served at once; more wait for one of them to end.
		size_t maxConnections = 256;
	};

	// One POST as it arrived.
	struct Exchange
	{
		std::string path;
		std::vector<std::pair<std::string, std::string>> headers;
		std::string body;
	};
	// What goes back: an HTTP status, header lines and an octet-stream body.
	struct Answer
	{
		int status = 200;
		std::string body;
		std::vector<std::pair<std::string, std::string>> headers = {};
	};
	using Responder = std::function<Answer(const Exchange &)>;

	// Starts listening at once; a port of 0 takes a free one. When the port
	// cannot be taken the front does not run (isRunning false, getError why).
	HttpFront(int port, Responder responder);
	HttpFront(int port, Responder responder, Limits limits);
	// Stops first, so the responder is never called afterwards.
	~HttpFront();
	HttpFront(const HttpFront &) = delete;
	HttpFront &operator=(const HttpFront &) = delete;

	bool isRunning() const { return port > 0; }
	// 0 while not running.
	int getPort() const { return port; }
	// "127.0.0.1:port".
	std::string getHostPort() const;
	std::string getUrl(const std::string &path = "/") const;
	// Why the port could not be taken ("port 8642 is already in use"); empty
	// once the front runs.
	const std::string &getError() const { return error; }
	// Closes the port and waits for the answers in progress; later exchanges
	// are refused. Safe to call twice.
	void stop();
	// Connections open now, and the most that were ever open at once.
	size_t getOpenConnections() const { return counts->open.load(); }
	size_t getPeakConnections() const { return counts->peak.load(); }
	// Receive calls made on all connections so far.
	size_t getReceives() const { return counts->receives.load(); }

	// Kept by the connection threads.
	struct Counts
	{
		std::atomic<size_t> open{0};
		std::atomic<size_t> peak{0};
		std::atomic<size_t> receives{0};
	};

private:
	std::shared_ptr<Counts> counts = std::make_shared<Counts>();
	std::unique_ptr<httplib::Server> server;
	std::thread thread;
	int port = 0;
	std::string error;
};
