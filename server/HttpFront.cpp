#include "server/HttpFront.h"

#include <httplib.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Requests one connection may carry before it is closed.
constexpr size_t kRequestsPerConnection = 100;
// Connections the kernel holds for the server before it accepts them.
constexpr int kBacklog = 512;
// Waits are cut into slices this long, so a stopping server is seen at once.
constexpr std::chrono::milliseconds kWaitSlice{100};

// Set by the answering function, read by the connection loop on the same
// thread: the reply refused the request, and the rest of it is never read.
thread_local bool closeAfterReply = false;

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

// One connection's socket as the HTTP library reads and writes it, with a
// deadline for the whole request in place of a time-out per read: a client
// trickling one byte at a time is cut off as surely as a silent one. Reads
// go through a buffer: the library reads a request's head a byte at a time,
// which would be a receive and a poll for every byte.
class DeadlineStream : public httplib::Stream
{
public:
	// `stopping` turns true when the server stops: every wait ends then.
	DeadlineStream(socket_t sock, std::function<bool()> stopping, std::chrono::milliseconds writeTime,
		std::atomic<size_t> &receives)
		: sock(sock), stopping(std::move(stopping)), writeTime(writeTime), receives(receives)
	{
	}

	void setDeadline(Clock::time_point until) { deadline = until; }
	// A read ran into the deadline: the request (answered 400 or not) is over,
	// and so is the connection.
	bool hasTimedOut() const { return timedOut; }
	// Bytes received and not read yet: the start of the next request.
	bool hasBuffered() const { return begin < end; }
	// Waits for the socket until `until`; false on time-out, error or stop.
	bool waitFor(short events, Clock::time_point until) const
	{
		while(!stopping())
		{
			const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
			if(left.count() <= 0)
				return false;
			pollfd poller{sock, events, 0};
			const int ready = ::poll(&poller, 1, static_cast<int>(std::min(left, kWaitSlice).count()));
			if(ready > 0)
				return (poller.revents & (events | POLLHUP | POLLERR)) != 0;
			if(ready < 0 && errno != EINTR)
				return false;
		}
		return false;
	}

	bool is_readable() const override
	{
		if(hasBuffered())
			return true;
		const bool ready = waitFor(POLLIN, deadline);
		timedOut = timedOut || !ready;
		return ready;
	}
	bool is_writable() const override { return waitFor(POLLOUT, Clock::now() + writeTime); }
	ssize_t read(char *ptr, size_t size) override
	{
		if(!hasBuffered())
		{
			// A large read goes straight to the caller.
			char *into = size >= sizeof buffer ? ptr : buffer;
			const ssize_t got = receive(into, into == ptr ? size : sizeof buffer);
			if(got <= 0 || into == ptr)
				return got;
			begin = 0;
			end = static_cast<size_t>(got);
		}
		const size_t taken = std::min(size, end - begin);
		std::memcpy(ptr, buffer + begin, taken);
		begin += taken;
		return static_cast<ssize_t>(taken);
	}
	// Sends at once when the socket takes it, waiting only when it does not.
	ssize_t write(const char *ptr, size_t size) override
	{
		const ssize_t sent = ::send(sock, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
		if(sent >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
			return sent;
		if(!is_writable())
			return -1;
		return ::send(sock, ptr, size, MSG_NOSIGNAL);
	}
	// The addresses are asked for with every request, and never change.
	void get_remote_ip_and_port(std::string &ip, int &port) const override { remote.get(::getpeername, sock, ip, port); }
	void get_local_ip_and_port(std::string &ip, int &port) const override { local.get(::getsockname, sock, ip, port); }
	socket_t socket() const override { return sock; }

private:
	// One end's address, asked of the socket once.
	struct Address
	{
		bool known = false;
		std::string ip;
		int port = 0;

		template <class Query>
		void get(Query query, socket_t sock, std::string &outIp, int &outPort)
		{
			if(!known)
			{
				known = true;
				sockaddr_storage storage{};
				socklen_t length = sizeof storage;
				if(query(sock, reinterpret_cast<sockaddr *>(&storage), &length) == 0 && storage.ss_family == AF_INET)
				{
					const auto *inet = reinterpret_cast<const sockaddr_in *>(&storage);
					char text[INET_ADDRSTRLEN] = {};
					if(::inet_ntop(AF_INET, &inet->sin_addr, text, sizeof text))
						ip = text;
					port = ntohs(inet->sin_port);
				}
			}
			outIp = ip;
			outPort = port;
		}
	};

	// What is there to receive now, or what comes before the deadline: a
	// client that keeps bytes coming meets the deadline as one that sends none.
	ssize_t receive(char *into, size_t size)
	{
		if(Clock::now() >= deadline)
		{
			timedOut = true;
			return -1;
		}
		receives.fetch_add(1, std::memory_order_relaxed);
		const ssize_t got = ::recv(sock, into, size, MSG_DONTWAIT);
		if(got >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
			return got;
		if(!is_readable())
			return -1;
		return ::recv(sock, into, size, 0);
	}

	socket_t sock;
	std::function<bool()> stopping;
	std::chrono::milliseconds writeTime;
	std::atomic<size_t> &receives;
	mutable Address remote;
	mutable Address local;
	Clock::time_point deadline = Clock::now();
	mutable bool timedOut = false;
	char buffer[4096];
	size_t begin = 0;
	size_t end = 0;
};

// A thread for every connection being served, made when one is needed and
// kept for the next, up to a cap; connections past the cap wait their turn.
class GrowingPool : public httplib::TaskQueue
{
public:
	explicit GrowingPool(size_t cap) : cap(std::max<size_t>(cap, 1)) {}
	~GrowingPool() override { shutdown(); }

	void enqueue(std::function<void()> job) override
	{
		std::lock_guard<std::mutex> lock(mutex);
		jobs.push_back(std::move(job));
		// A thread serving a connection stays with it until it closes, so a
		// job waiting for a busy one could wait seconds: it gets a new thread.
		if(threads.size() - busy < jobs.size() && threads.size() < cap)
			threads.emplace_back([this] { work(); });
		else
			wake.notify_one();
	}

	// Serves what is queued, then ends every thread.
	void shutdown() override
	{
		{
			std::lock_guard<std::mutex> lock(mutex);
			stopping = true;
		}
		wake.notify_all();
		for(std::thread &thread : threads)
			if(thread.joinable())
				thread.join();
	}

private:
	void work()
	{
		std::unique_lock<std::mutex> lock(mutex);
		while(true)
		{
			wake.wait(lock, [this] { return stopping || !jobs.empty(); });
			if(jobs.empty())
				return;
			std::function<void()> job = std::move(jobs.front());
			jobs.pop_front();
			++busy;
			lock.unlock();
			job();
			lock.lock();
			--busy;
		}
	}

	const size_t cap;
	std::mutex mutex;
	std::condition_variable wake;
	std::deque<std::function<void()>> jobs;
	std::vector<std::thread> threads;
	// Threads serving a job now.
	size_t busy = 0;
	bool stopping = false;
};

// The HTTP library's server with our own connection loop: deadlines in place
// of per-read time-outs, and a connection closed after a refused request.
class BoundedServer : public httplib::Server
{
public:
	BoundedServer(const HttpFront::Limits &limits, std::shared_ptr<HttpFront::Counts> counts)
		: limits(limits), counts(std::move(counts))
	{
		// The library owns the queue it is handed, and deletes it.
		const size_t cap = limits.maxConnections;
		new_task_queue = [cap] { return new GrowingPool(cap); };
		// What the replies' Keep-Alive header tells clients, as the loop below keeps it.
		set_keep_alive_max_count(kRequestsPerConnection);
		set_keep_alive_timeout(std::max<time_t>(1, std::chrono::duration_cast<std::chrono::seconds>(limits.idleTime).count()));
	}

	// The library listens with a backlog of five: a burst of connections
	// beyond it would wait in the kernel, unseen. Listening again widens it.
	void widenBacklog()
	{
		if(svr_sock_ != INVALID_SOCKET)
			::listen(svr_sock_, kBacklog);
	}

private:
	bool process_and_close_socket(socket_t sock) override
	{
		const size_t open = ++counts->open;
		for(size_t peak = counts->peak.load(); open > peak && !counts->peak.compare_exchange_weak(peak, open);)
		{
		}
		// stop() closes the listening socket first, and only then waits for
		// the connections: that is the sign for them to end.
		DeadlineStream stream(sock, [this] { return svr_sock_ == INVALID_SOCKET; }, limits.requestTime, counts->receives);
		// A reply goes out in two writes, head and body: without this the
		// second waits for the client's delayed acknowledgement.
		const int noDelay = 1;
		::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
		for(size_t served = 0; served < kRequestsPerConnection; ++served)
		{
			// The first request must start promptly; later ones may idle a while.
			const auto wait = served == 0 ? limits.requestTime : limits.idleTime;
			if(!stream.hasBuffered() && !stream.waitFor(POLLIN, Clock::now() + wait))
				break;
			stream.setDeadline(Clock::now() + limits.requestTime);
			closeAfterReply = false;
			bool closed = false;
			if(!process_request(stream, served + 1 == kRequestsPerConnection, closed, nullptr) || closed ||
				closeAfterReply || stream.hasTimedOut())
				break;
		}
		::shutdown(sock, SHUT_RDWR);
		::close(sock);
		--counts->open;
		return true;
	}

	HttpFront::Limits limits;
	std::shared_ptr<HttpFront::Counts> counts;
};

// 413 with the connection closed after it, so nothing more of the body is read.
void Refuse(httplib::Response &out)
{
	out.status = 413;
	out.set_header("Connection", "close");
	closeAfterReply = true;
}

} // namespace

#if defined(__SANITIZE_THREAD__)
// The HTTP library comes built without ThreadSanitizer, so the sanitizer
// cannot see it synchronise (the fast path of its function statics, read by
// one connection's thread after another's made them) and takes its reads
// for races. What it does through the intercepted calls is left unchecked;
// our own code stays checked.
extern "C" const char *__tsan_default_suppressions()
{
	return "called_from_lib:libcpp-httplib.so\n";
}
#endif

HttpFront::HttpFront(int fixedPort, Responder responder)
	: HttpFront(fixedPort, std::move(responder), Limits())
{
}

HttpFront::HttpFront(int fixedPort, Responder responder, Limits limits)
{
	auto bounded = std::make_unique<BoundedServer>(limits, counts);
	BoundedServer &own = *bounded;
	server = std::move(bounded);
	server->set_socket_options(ExclusiveSocket);
	const size_t maxBody = limits.maxBodyBytes;
	// Called before the body is read: a length stated past the limit is
	// refused at once, and a body without one is read only up to the limit.
	server->Post(R"(.*)", [respond = std::move(responder), maxBody](const httplib::Request &in,
		httplib::Response &out, const httplib::ContentReader &reader) {
		const std::string stated = in.get_header_value("Content-Length");
		if(!stated.empty() && std::strtoull(stated.c_str(), nullptr, 10) > maxBody)
			return Refuse(out);
		Exchange exchange;
		bool tooLong = false;
		const bool whole = reader([&](const char *data, size_t length) {
			tooLong = exchange.body.size() + length > maxBody;
			if(!tooLong)
				exchange.body.append(data, length);
			return !tooLong;
		});
		if(tooLong)
			return Refuse(out);
		if(!whole)
		{
			out.status = 400;
			closeAfterReply = true;
			return;
		}
		exchange.path = in.path;
		for(const auto &entry : in.headers)
			exchange.headers.emplace_back(entry.first, entry.second);
		Answer answer = respond(exchange);
		out.status = answer.status;
		for(const auto &header : answer.headers)
			out.set_header(header.first.c_str(), header.second);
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
	own.widenBacklog();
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
