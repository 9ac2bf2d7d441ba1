#include "server/LocalGameServer.h"

#include "Classes/core/ClientConfig.h"
#include "Classes/core/NetFrame.h"
#include "Classes/protocol/CommandBodies.h"
#include "engine/base/Log.h"

#include <google/protobuf/message.h>

#include <cstdlib>
#include <optional>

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

} // namespace

const Server *LocalGameServer::FindLocalServer(const std::list<Server> &servers, int &port)
{
	for(const Server &server : servers)
		for(const std::string host : {"http://127.0.0.1", "http://localhost"})
			if(server.value.compare(0, host.size(), host) == 0)
			{
				const int found = PortAfterHost(server.value.substr(host.size()));
				if(found != 0)
				{
					port = found;
					return &server;
				}
			}
	return nullptr;
}

LocalGameServer::LocalGameServer(int port, LocalGameWorld::Options options)
	: options(std::move(options))
	, front(port, [this](const HttpFront::Exchange &exchange) {
		return HttpFront::Answer{200, Answer(exchange.path, exchange.body)};
	})
{
}

std::string LocalGameServer::Answer(const std::string &requestPath, const std::string &body)
{
	// A body too short for its header is a request for command 0, which no row has.
	int cmd = 0;
	std::unique_ptr<google::protobuf::Message> message;
	if(std::optional<NetFrame::Request> frame = NetFrame::UnpackRequest(body.data(), body.size()))
	{
		cmd = frame->cmd;
		message = CommandBodies::New(cmd);
		if(message && !message->ParseFromString(frame->payload))
			message.reset();
	}

	std::lock_guard<std::mutex> lock(mutex);
	const std::string path = requestPath.empty() ? "/" : requestPath;
	eng::log("local server: %s <- %s", path.c_str(), LocalGameWorld::Describe(cmd, message.get()).c_str());
	LocalGameWorld &world = worlds.try_emplace(path, options).first->second;
	WorldReply reply = world.Handle(cmd, message.get());
	if(reply.body->ByteSizeLong() > NetFrame::MaxReplyPayload)
	{
		eng::log("local server: reply %d of %zu bytes does not fit a frame", reply.cmd, reply.body->ByteSizeLong());
		reply = LocalGameWorld::ErrorReply(LocalGameWorld::ReplyTooLargeError);
	}
	eng::log("local server: %s -> %s", path.c_str(), LocalGameWorld::Describe(reply.cmd, reply.body.get()).c_str());
	return NetFrame::PackReply(static_cast<int16_t>(reply.cmd), reply.body->SerializeAsString());
}
