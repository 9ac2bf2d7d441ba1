/*
 * Connects the fake server to worlds kept in memory: a request is logged, handled by the world of
 * its path and answered with that world's reply, or with an error when the reply is too large.
 */
#include "tests/support/LocalGameServer.h"

#include "engine/base/Log.h"

#include <google/protobuf/message.h>

namespace {

// Replies state their payload length in 16 signed bits.
constexpr size_t MaxPayload = 32767;

} // namespace

LocalGameServer::LocalGameServer(int port, LocalGameWorld::Options options)
	: options(std::move(options))
	, server(port)
{
	server.setResponder([this](const ReceivedRequest &request) { return Answer(request); });
}

FakeReply LocalGameServer::Answer(const ReceivedRequest &request)
{
	// A world allows one thread at a time, so the lock spans both the lookup and the handling.
	std::lock_guard<std::mutex> lock(mutex);
	const std::string path = request.path.empty() ? "/" : request.path;
	eng::log("local server: %s <- %s", path.c_str(), LocalGameWorld::Describe(request.cmd, request.message.get()).c_str());
	// The first request on a path creates its world, each from the same options. Accounts made on
	// one path are unknown on another.
	LocalGameWorld &world = worlds.try_emplace(path, options).first->second;
	WorldReply reply = world.Handle(request.cmd, request.message.get());
	if(reply.body->ByteSizeLong() > MaxPayload)
	{
		eng::log("local server: reply %d of %zu bytes does not fit a frame", reply.cmd, reply.body->ByteSizeLong());
		// The handler has already run, so its changes to the world stay although the client gets
		// an error.
		reply = LocalGameWorld::ErrorReply(LocalGameWorld::ReplyTooLargeError);
	}
	eng::log("local server: %s -> %s", path.c_str(), LocalGameWorld::Describe(reply.cmd, reply.body.get()).c_str());
	return FakeReply::message(reply.cmd, *reply.body);
}
