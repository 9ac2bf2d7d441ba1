#pragma once

#include "server/HttpFront.h"
#include "server/LocalGameWorld.h"

#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct Server;

// The local game server: real HTTP on 127.0.0.1 with a LocalGameWorld behind
// each path of the configured servers ("/", "/s2"), each a server of its own
// with its own accounts; any other path is not found. Sign-in opens a session
// carried by a cookie (see SessionTable), so two clients on one server each
// act on their own role. Logs one line per request and one per reply, never
// a password, digest or session token, every long field cut. Answers on the
// front's threads, the worlds one request at a time.
class LocalGameServer
{
public:
	// The cookie that carries a session.
	static constexpr const char *SessionCookie = "session";

	// The first of `servers` whose URL is on this machine (127.0.0.1 or
	// localhost, any path), with the port it names (80 when none); null when
	// there is none.
	static const Server *FindLocalServer(const std::list<Server> &servers, int &port);
	// The paths of every server of `servers` on this machine, in order, each once.
	static std::vector<std::string> LocalPaths(const std::list<Server> &servers);

	// A port of 0 takes a free one; a world for each of `paths`.
	LocalGameServer(int port, LocalGameWorld::Options options, const std::vector<std::string> &paths);
	LocalGameServer(int port, LocalGameWorld::Options options, const std::vector<std::string> &paths,
		HttpFront::Limits limits);

	bool isRunning() const { return front.isRunning(); }
	int getPort() const { return front.getPort(); }
	std::string getHostPort() const { return front.getHostPort(); }
	std::string getUrl(const std::string &path = "/") const { return front.getUrl(path); }
	// Why it does not run; empty while it does.
	const std::string &getError() const { return front.getError(); }
	void stop() { front.stop(); }

	// The answer to one request as it came off the wire.
	HttpFront::Answer Answer(const HttpFront::Exchange &exchange);

	// What the server holds, summed over its worlds, for tests that watch it
	// stay bounded under load.
	struct Held
	{
		size_t worlds = 0;
		size_t accounts = 0;
		size_t roles = 0;
		size_t sessions = 0;
		bool operator==(const Held &other) const
		{
			return worlds == other.worlds && accounts == other.accounts && roles == other.roles &&
				sessions == other.sessions;
		}
	};
	Held GetHeld();
	size_t getOpenConnections() const { return front.getOpenConnections(); }

private:
	std::mutex mutex;
	std::map<std::string, LocalGameWorld> worlds;
	// Last, so it stops answering before the worlds go.
	HttpFront front;
};
