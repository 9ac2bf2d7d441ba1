#pragma once

#include "server/HttpFront.h"
#include "server/LocalGameWorld.h"

#include <list>
#include <map>
#include <mutex>
#include <string>

struct Server;

// The local game server: real HTTP on 127.0.0.1 with a LocalGameWorld behind
// it. Each path ("/", "/s2") is a server of its own with its own accounts, as
// the configured servers are. Logs one line per request and one per reply,
// never a password or digest. Answers on the front's threads, one at a time.
class LocalGameServer
{
public:
	// The first of `servers` whose URL is on this machine (127.0.0.1 or
	// localhost, any path), with the port it names (80 when none); null when
	// there is none.
	static const Server *FindLocalServer(const std::list<Server> &servers, int &port);

	// A port of 0 takes a free one.
	LocalGameServer(int port, LocalGameWorld::Options options);

	bool isRunning() const { return front.isRunning(); }
	int getPort() const { return front.getPort(); }
	std::string getUrl(const std::string &path = "/") const { return front.getUrl(path); }
	// Why it does not run; empty while it does.
	const std::string &getError() const { return front.getError(); }
	void stop() { front.stop(); }

	// The reply body to one request body posted to `path`.
	std::string Answer(const std::string &path, const std::string &body);

private:
	LocalGameWorld::Options options;
	std::mutex mutex;
	std::map<std::string, LocalGameWorld> worlds;
	// Last, so it stops answering before the worlds go.
	HttpFront front;
};
