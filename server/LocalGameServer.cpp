#include "server/LocalGameServer.h"

#include "Classes/core/ClientConfig.h"
#include "Classes/core/NetFrame.h"
#include "Classes/protocol/CommandBodies.h"
#include "engine/base/Log.h"

#include <google/protobuf/message.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <strings.h>

namespace {

// The port of "host[:port][/path]" after the host, or 0 when the rest names
// another host ("127.0.0.10") or no valid port.
int PortAfterHost(const std::string &rest)
{
	if(rest.empty() || rest[0] == '/')
		return 80;
	if(rest[0] != ':')
		return 0;
	const std::string digits = rest.substr(1, rest.find('/') == std::string::npos ? std::string::npos : rest.find('/') - 1);
	char *end = nullptr;
	const long port = std::strtol(digits.c_str(), &end, 10);
	return !digits.empty() && *end == '\0' && port >= 1 && port <= 65535 ? static_cast<int>(port) : 0;
}

// What follows the host of `url` when the host is this machine
// ("http://127.0.0.1" or "http://localhost") and a valid port or none comes
// next, with that port in `port` (80 when none); nothing otherwise.
std::optional<std::string> OnThisMachine(const std::string &url, int &port)
{
	for(const std::string host : {"http://127.0.0.1", "http://localhost"})
		if(url.compare(0, host.size(), host) == 0)
		{
			std::string rest = url.substr(host.size());
			const int found = PortAfterHost(rest);
			if(found != 0)
			{
				port = found;
				return rest;
			}
		}
	return std::nullopt;
}

// A path as the log shows it: a hostile one may be long.
std::string Shown(const std::string &path)
{
	constexpr size_t longest = 64;
	return path.size() <= longest ? path : path.substr(0, longest) + "...";
}

std::map<std::string, LocalGameWorld> MakeWorlds(const LocalGameWorld::Options &options,
	const std::vector<std::string> &paths)
{
	std::map<std::string, LocalGameWorld> worlds;
	for(const std::string &path : paths)
		worlds.try_emplace(path, options);
	return worlds;
}

// The session tokens of the request's cookies: every "session=" value, in
// order (a client may hold one for each path the cookie's path covers).
std::vector<std::string> SessionTokens(const std::vector<std::pair<std::string, std::string>> &headers)
{
	std::vector<std::string> tokens;
	const std::string name = std::string(LocalGameServer::SessionCookie) + "=";
	for(const auto &header : headers)
	{
		if(::strcasecmp(header.first.c_str(), "Cookie") != 0)
			continue;
		size_t start = 0;
		while(start < header.second.size() && tokens.size() < 8)
		{
			size_t end = header.second.find(';', start);
			if(end == std::string::npos)
				end = header.second.size();
			std::string pair = header.second.substr(start, end - start);
			pair.erase(0, pair.find_first_not_of(' '));
			if(pair.compare(0, name.size(), name) == 0)
				tokens.push_back(pair.substr(name.size()));
			start = end + 1;
		}
	}
	return tokens;
}

} // namespace

const Server *LocalGameServer::FindLocalServer(const std::list<Server> &servers, int &port)
{
	for(const Server &server : servers)
		if(OnThisMachine(server.value, port))
			return &server;
	return nullptr;
}

std::vector<std::string> LocalGameServer::LocalPaths(const std::list<Server> &servers)
{
	std::vector<std::string> paths;
	for(const Server &server : servers)
	{
		int port = 0;
		const std::optional<std::string> rest = OnThisMachine(server.value, port);
		if(!rest)
			continue;
		const size_t slash = rest->find('/');
		const std::string path = slash == std::string::npos ? "/" : rest->substr(slash);
		if(std::find(paths.begin(), paths.end(), path) == paths.end())
			paths.push_back(path);
	}
	return paths;
}

LocalGameServer::LocalGameServer(int port, LocalGameWorld::Options options, const std::vector<std::string> &paths)
	: LocalGameServer(port, std::move(options), paths, HttpFront::Limits())
{
}

LocalGameServer::LocalGameServer(int port, LocalGameWorld::Options options, const std::vector<std::string> &paths,
	HttpFront::Limits limits)
	: worlds(MakeWorlds(options, paths))
	, front(port, [this](const HttpFront::Exchange &exchange) { return Answer(exchange); }, limits)
{
}

HttpFront::Answer LocalGameServer::Answer(const HttpFront::Exchange &exchange)
{
	const std::string path = exchange.path.empty() ? "/" : exchange.path;
	// The map of worlds never changes once made; only a world itself takes
	// the lock, for as long as it answers: decoding, logging and encoding
	// run beside other requests.
	auto world = worlds.find(path);
	if(world == worlds.end())
	{
		eng::log("local server: no server at %s", Shown(path).c_str());
		return HttpFront::Answer{404, std::string(), {}};
	}

	// A body shorter than its header, or one that is not as long as it says,
	// is no request at all.
	int cmd = 0;
	std::unique_ptr<google::protobuf::Message> message;
	std::optional<NetFrame::Request> frame = NetFrame::UnpackRequest(exchange.body.data(), exchange.body.size());
	WorldReply reply;
	if(!frame || static_cast<uint32_t>(frame->statedLength) != exchange.body.size())
	{
		eng::log("local server: %s <- a body of %zu bytes that is not a request frame", path.c_str(),
			exchange.body.size());
		reply = LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	}
	else
	{
		cmd = frame->cmd;
		message = CommandBodies::New(cmd);
		if(message && !message->ParseFromString(frame->payload))
			message.reset();
		eng::log("local server: %s <- %s", path.c_str(), LocalGameWorld::Describe(cmd, message.get()).c_str());
		const std::vector<std::string> tokens = SessionTokens(exchange.headers);
		std::lock_guard<std::mutex> lock(mutex);
		reply = world->second.Handle(cmd, message.get(), tokens);
	}
	eng::log("local server: %s -> %s", path.c_str(), LocalGameWorld::Describe(reply.cmd, reply.body.get()).c_str());

	HttpFront::Answer answer{200, NetFrame::PackReply(static_cast<int16_t>(reply.cmd), reply.body->SerializeAsString()), {}};
	// Scoped to this server's path, kept from scripts in a page, never stored by the client.
	if(!reply.session.empty())
		answer.headers.emplace_back("Set-Cookie",
			std::string(SessionCookie) + "=" + reply.session + "; Path=" + path + "; HttpOnly; SameSite=Strict");
	return answer;
}

LocalGameServer::Held LocalGameServer::GetHeld()
{
	std::lock_guard<std::mutex> lock(mutex);
	Held held;
	held.worlds = worlds.size();
	for(const auto &world : worlds)
	{
		held.accounts += world.second.AccountCount();
		held.roles += world.second.RoleCount();
		held.sessions += world.second.SessionCount();
	}
	return held;
}
