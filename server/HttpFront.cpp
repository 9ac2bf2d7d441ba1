#include "server/HttpFront.h"

#include <httplib.h>

#include <chrono>

HttpFront::HttpFront(int fixedPort, Responder responder)
	: server(std::make_unique<httplib::Server>())
{
	server->Post(R"(.*)", [respond = std::move(responder)](const httplib::Request &in, httplib::Response &out) {
		Exchange exchange;
		exchange.path = in.path;
		exchange.body = in.body;
		for(const auto &entry : in.headers)
			exchange.headers.emplace_back(entry.first, entry.second);
		Answer answer = respond(exchange);
		out.status = answer.status;
		out.set_content(answer.body, "application/octet-stream");
	});
	if(fixedPort == 0)
		port = server->bind_to_any_port("127.0.0.1");
	else if(server->bind_to_port("127.0.0.1", fixedPort))
		port = fixedPort;
	if(port <= 0)
	{
		port = 0;
		return;
	}
	thread = std::thread([this] { server->listen_after_bind(); });
	// stop() only reaches a server that is already running, so wait for it.
	for(int i = 0; i < 5000 && !server->is_running(); ++i)
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpFront::~HttpFront()
{
	stop();
}

std::string HttpFront::getHostPort() const
{
	return "127.0.0.1:" + std::to_string(port);
}

std::string HttpFront::getUrl(const std::string &path) const
{
	return "http://" + getHostPort() + path;
}

void HttpFront::stop()
{
	server->stop();
	if(thread.joinable())
		thread.join();
	port = 0;
}
