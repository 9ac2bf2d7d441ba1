#include "server/HttpFront.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

// A port left in TIME_WAIT by an earlier run may be taken again, but the
// library's default would also share a port another server listens on, and
// the kernel would then split the requests between the two.
void ExclusiveSocket(socket_t sock)
{
	int yes = 1;
	setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

// Why binding 127.0.0.1:port failed, found by trying it once more.
std::string BindFailure(int port)
{
	const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
	if(sock < 0)
		return std::string("no socket: ") + std::strerror(errno);
	ExclusiveSocket(sock);
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_port = htons(static_cast<uint16_t>(port));
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	std::string reason = "port " + std::to_string(port);
	if(::bind(sock, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0)
		reason += " could not be opened";
	else if(errno == EADDRINUSE)
		reason += " is already in use";
	else
		reason += std::string(": ") + std::strerror(errno);
	::close(sock);
	return reason;
}

} // namespace

HttpFront::HttpFront(int fixedPort, Responder responder)
	: server(std::make_unique<httplib::Server>())
{
	server->set_socket_options(ExclusiveSocket);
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
		error = fixedPort == 0 ? "no free port" : BindFailure(fixedPort);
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
