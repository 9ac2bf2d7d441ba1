#pragma once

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
// A port that another server holds is never shared: the front then does not
// run, and says why.
class HttpFront
{
public:
	// One POST as it arrived.
	struct Exchange
	{
		std::string path;
		std::vector<std::pair<std::string, std::string>> headers;
		std::string body;
	};
	// What goes back: an HTTP status and an octet-stream body.
	struct Answer
	{
		int status = 200;
		std::string body;
	};
	using Responder = std::function<Answer(const Exchange &)>;

	// Starts listening at once; a port of 0 takes a free one. When the port
	// cannot be taken the front does not run (isRunning false, getError why).
	HttpFront(int port, Responder responder);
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

private:
	std::unique_ptr<httplib::Server> server;
	std::thread thread;
	int port = 0;
	std::string error;
};
