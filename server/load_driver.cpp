// load_driver: puts a local game server under load and says how it held up.
// Three phases: many players signed in and playing at once for a while, then
// connections that trickle their requests byte by byte beside one player,
// then requests announcing bodies far larger than any frame. It reads the
// server's resident memory from /proc when given its process id.

#include "Classes/core/LoginSecrets.h"
#include "Classes/core/NetFrame.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/md5.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Arguments
{
	int port = 0;
	std::string path = "/";
	int pid = 0;
	int clients = 32;
	int seconds = 60;
	int slow = 64;
	int slowSeconds = 10;
	int oversized = 200;
	std::string password = "kapse";
};

// The server's resident memory in kB, or 0 when it cannot be read.
long ResidentKb(int pid)
{
	if(pid <= 0)
		return 0;
	std::ifstream status("/proc/" + std::to_string(pid) + "/status");
	std::string line;
	while(std::getline(status, line))
		if(line.rfind("VmRSS:", 0) == 0)
			return std::atol(line.c_str() + 6);
	return 0;
}

int Connect(int port)
{
	int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if(fd < 0)
		return -1;
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_port = htons(static_cast<uint16_t>(port));
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	int one = 1;
	::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
	if(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
	{
		::close(fd);
		return -1;
	}
	return fd;
}

bool SendAll(int fd, const std::string &bytes)
{
	size_t done = 0;
	while(done < bytes.size())
	{
		ssize_t sent = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
		if(sent <= 0)
			return false;
		done += static_cast<size_t>(sent);
	}
	return true;
}

// Waits up to `limit` for bytes; false on time-out, close or error.
bool ReadSome(int fd, std::string &into, std::chrono::milliseconds limit)
{
	pollfd poller{fd, POLLIN, 0};
	if(::poll(&poller, 1, static_cast<int>(limit.count())) <= 0)
		return false;
	char buffer[16384];
	ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
	if(got <= 0)
		return false;
	into.append(buffer, static_cast<size_t>(got));
	return true;
}

struct HttpReply
{
	int status = 0;
	std::string body;
	std::string cookie;
	bool close = false;
};

// Reads one response: status line, headers, then a body of Content-Length.
std::optional<HttpReply> ReadReply(int fd, std::chrono::milliseconds limit)
{
	std::string data;
	size_t headEnd = std::string::npos;
	while((headEnd = data.find("\r\n\r\n")) == std::string::npos)
		if(!ReadSome(fd, data, limit))
			return std::nullopt;
	HttpReply reply;
	if(std::sscanf(data.c_str(), "HTTP/1.%*d %d", &reply.status) != 1)
		return std::nullopt;
	size_t length = 0;
	size_t lineStart = data.find("\r\n") + 2;
	while(lineStart < headEnd)
	{
		size_t lineEnd = data.find("\r\n", lineStart);
		std::string line = data.substr(lineStart, lineEnd - lineStart);
		std::string lower = line;
		std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
		if(lower.rfind("content-length:", 0) == 0)
			length = std::strtoul(line.c_str() + 15, nullptr, 10);
		else if(lower.rfind("set-cookie:", 0) == 0)
		{
			std::string value = line.substr(11);
			value.erase(0, value.find_first_not_of(' '));
			reply.cookie = value.substr(0, value.find(';'));
		}
		else if(lower.rfind("connection:", 0) == 0 && lower.find("close") != std::string::npos)
			reply.close = true;
		lineStart = lineEnd + 2;
	}
	reply.body = data.substr(headEnd + 4);
	while(reply.body.size() < length)
		if(!ReadSome(fd, reply.body, limit))
			return std::nullopt;
	reply.body.resize(length);
	return reply;
}

// What the player's client sends: a frame in a POST with the game's header line.
std::string Request(const std::string &path, int cmd, const google::protobuf::Message &msg, const std::string &cookie)
{
	const std::string frame = NetFrame::Pack(cmd, msg.SerializeAsString());
	std::string head = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + NetManager::RequestHeader +
		"\r\nContent-Length: " + std::to_string(frame.size()) + "\r\n";
	if(!cookie.empty())
		head += "Cookie: " + cookie + "\r\n";
	return head + "\r\n" + frame;
}

// Counts shared by every player thread.
struct Tally
{
	std::atomic<long> requests{0};
	std::atomic<long> errors{0};
	std::atomic<long> refusals{0};
	std::atomic<long> slowestMs{0};

	void Took(Clock::duration took)
	{
		long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count());
		long seen = slowestMs.load();
		while(ms > seen && !slowestMs.compare_exchange_weak(seen, ms))
		{
		}
	}
};

// One player on one kept-alive connection, signed in with a session cookie.
class Player
{
public:
	Player(const Arguments &args, std::string name, Tally &tally) : args(args), name(std::move(name)), tally(tally) {}
	~Player() { Drop(); }

	// Registers, signs in, creates a role and enters the game; false on any refusal.
	bool Start()
	{
		Common::MsgRegisterAccount registration;
		registration.set_accountid(name);
		registration.set_hashedpwd(args.password);
		if(!Exchange(Common::MSG_REGISTER_ACCOUNT, registration))
			return false;
		if(!SignIn())
			return false;
		Common::MsgUserCreateReq create;
		create.set_uin(uin);
		create.set_rname(name);
		create.set_cardid(2001);
		Common::MsgUserCreateRsp created;
		if(!Exchange(Common::MSG_USER_CREATE_REQ, create, &created) || created.res() != 0)
			return false;
		roleId = created.roleid();
		return Enter();
	}

	bool SignIn()
	{
		Common::MsgAccountLogin login;
		login.set_accountid(name);
		login.set_hashedpwd(md5(std::string(LoginSecrets::DefaultSalt) + args.password).toString());
		Common::MsgAccountLoginRsp reply;
		if(!Exchange(Common::MSG_ACCOUNT_LOGIN, login, &reply) || reply.loginres() != 0)
			return false;
		uin = reply.uin();
		return true;
	}

	bool Enter()
	{
		Common::MsgUserLoginReq enter;
		enter.set_roleid(roleId);
		Common::MsgUserLoginRsp entered;
		return Exchange(Common::MSG_USER_LOGIN_REQ, enter, &entered) && entered.retcode() == 0;
	}

	// One of the requests a player in the hub sends.
	void Play(long turn)
	{
		switch(turn % 4)
		{
		case 0:
			Exchange(Common::MSG_USERBASEINFO_REQ, Common::MsgUserBaseInfoReq());
			break;
		case 1:
		{
			Common::MsgGmCommandReq gm;
			gm.set_cmdstr("addgold 1");
			Exchange(Common::MSG_GM_COMMAND_REQ, gm);
			break;
		}
		case 2:
		{
			Common::MsgNewTaskReq step;
			step.set_nums(static_cast<uint32_t>(1 + turn % 48));
			Exchange(Common::MSG_NEWTASK_REQ, step);
			break;
		}
		default:
			Exchange(Common::MSG_USER_RAND_NAME_REQ, Common::MsgUserRandNameReq());
			break;
		}
	}

	// Sends one request and reads its reply into `out` when given; counts it.
	bool Exchange(int cmd, const google::protobuf::Message &msg, google::protobuf::Message *out = nullptr)
	{
		const Clock::time_point start = Clock::now();
		tally.requests++;
		std::optional<HttpReply> reply;
		// A connection the server closed while idle is opened again once.
		for(int attempt = 0; attempt < 2 && !reply; ++attempt)
		{
			if(fd < 0)
				fd = Connect(args.port);
			if(fd < 0 || !SendAll(fd, Request(args.path, cmd, msg, cookie)) ||
				!(reply = ReadReply(fd, 10s)))
				Drop();
		}
		tally.Took(Clock::now() - start);
		if(!reply || reply->status != 200)
		{
			tally.errors++;
			return false;
		}
		if(!reply->cookie.empty())
			cookie = reply->cookie;
		if(reply->close)
			Drop();
		std::optional<NetFrame::Reply> frame = NetFrame::Unpack(reply->body.data(), reply->body.size());
		if(!frame)
		{
			tally.errors++;
			return false;
		}
		if(frame->cmd == Common::MSG_COMM_RETURN_RSP)
		{
			tally.refusals++;
			return false;
		}
		return !out || out->ParseFromString(frame->payload);
	}

private:
	void Drop()
	{
		if(fd >= 0)
			::close(fd);
		fd = -1;
	}

	const Arguments &args;
	std::string name;
	Tally &tally;
	int fd = -1;
	std::string cookie;
	uint32_t uin = 0;
	uint32_t roleId = 0;
};

// Samples the server's memory once a second while `running`.
class MemoryWatch
{
public:
	MemoryWatch(int pid, std::atomic<bool> &running)
		: thread([this, pid, &running] {
			  while(running)
			  {
				  long kb = ResidentKb(pid);
				  {
					  std::lock_guard<std::mutex> lock(mutex);
					  peak = std::max(peak, kb);
				  }
				  std::this_thread::sleep_for(1s);
			  }
		  })
	{
	}
	~MemoryWatch() { thread.join(); }
	long Peak()
	{
		std::lock_guard<std::mutex> lock(mutex);
		return peak;
	}

private:
	std::mutex mutex;
	long peak = 0;
	std::thread thread;
};

bool RunPlayers(const Arguments &args, const std::string &run)
{
	std::printf("phase 1: %d players for %d s\n", args.clients, args.seconds);
	const long before = ResidentKb(args.pid);
	Tally tally;
	std::atomic<bool> running{true};
	std::atomic<int> started{0};
	std::vector<std::thread> players;
	const Clock::time_point start = Clock::now();
	long peak = 0;
	{
		MemoryWatch watch(args.pid, running);
		for(int i = 0; i < args.clients; ++i)
			players.emplace_back([&, i] {
				Player player(args, "ld" + run + "x" + std::to_string(i), tally);
				if(!player.Start())
					return;
				started++;
				for(long turn = 0; running; ++turn)
				{
					player.Play(turn);
					// Now and then a fresh sign-in, so sessions come and go.
					if(turn % 500 == 499 && (!player.SignIn() || !player.Enter()))
						return;
				}
			});
		std::this_thread::sleep_until(start + std::chrono::seconds(args.seconds));
		running = false;
		for(std::thread &player : players)
			player.join();
		peak = watch.Peak();
	}
	const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
	std::printf("  players started: %d of %d\n", started.load(), args.clients);
	std::printf("  requests: %ld, %.0f per second, errors: %ld, refusals: %ld, slowest: %ld ms\n",
		tally.requests.load(), static_cast<double>(tally.requests.load()) / seconds, tally.errors.load(),
		tally.refusals.load(), tally.slowestMs.load());
	std::printf("  server RSS: before %ld kB, peak %ld kB, after %ld kB\n", before, peak, ResidentKb(args.pid));
	return started == args.clients && tally.errors == 0;
}

bool RunSlowConnections(const Arguments &args, const std::string &run)
{
	std::printf("phase 2: %d trickling connections for %d s beside one player\n", args.slow, args.slowSeconds);
	std::vector<int> tricklers;
	for(int i = 0; i < args.slow; ++i)
	{
		int fd = Connect(args.port);
		// A header line that never ends, a byte at a time.
		if(fd >= 0 && SendAll(fd, "POST " + args.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Trickle: "))
			tricklers.push_back(fd);
	}
	Tally tally;
	Player player(args, "ld" + run + "slow", tally);
	const bool started = player.Start();
	const Clock::time_point start = Clock::now();
	std::vector<bool> open(tricklers.size(), true);
	int closedByServer = 0;
	long turn = 0;
	double lastCloseAt = 0;
	while(Clock::now() - start < std::chrono::seconds(args.slowSeconds))
	{
		// One more byte of header on every connection still open.
		for(size_t i = 0; i < tricklers.size(); ++i)
			if(open[i] && !SendAll(tricklers[i], "a"))
			{
				open[i] = false;
				++closedByServer;
				lastCloseAt = std::chrono::duration<double>(Clock::now() - start).count();
			}
		for(int k = 0; k < 10; ++k)
			player.Play(turn++);
		std::this_thread::sleep_for(200ms);
	}
	for(int fd : tricklers)
		::close(fd);
	std::printf("  connections opened: %zu, closed by the server: %d (the last after %.1f s)\n", tricklers.size(),
		closedByServer, lastCloseAt);
	std::printf("  player's requests: %ld, errors: %ld, slowest: %ld ms\n", tally.requests.load(),
		tally.errors.load(), tally.slowestMs.load());
	std::printf("  server RSS: %ld kB\n", ResidentKb(args.pid));
	return started && tally.errors == 0 && closedByServer == static_cast<int>(tricklers.size());
}

bool RunOversized(const Arguments &args, const std::string &run)
{
	std::printf("phase 3: %d requests announcing 64 MB bodies\n", args.oversized);
	const std::string chunk(1 << 20, 'x');
	int refused = 0;
	long slowestMs = 0;
	long sentMb = 0;
	for(int i = 0; i < args.oversized; ++i)
	{
		int fd = Connect(args.port);
		if(fd < 0)
			continue;
		const Clock::time_point start = Clock::now();
		SendAll(fd, "POST " + args.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 67108864\r\n\r\n");
		// Keep sending until the server answers or stops reading.
		std::optional<HttpReply> reply;
		for(int mb = 0; mb < 64; ++mb)
		{
			pollfd poller{fd, POLLIN, 0};
			if(::poll(&poller, 1, 0) > 0)
				break;
			if(!SendAll(fd, chunk))
				break;
			++sentMb;
		}
		reply = ReadReply(fd, 5s);
		if(reply && reply->status == 413)
			++refused;
		slowestMs = std::max<long>(slowestMs,
			static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()));
		::close(fd);
	}
	Tally tally;
	Player player(args, "ld" + run + "after", tally);
	const bool answered = player.Start();
	std::printf("  refused with 413: %d of %d, slowest refusal: %ld ms, MB sent before refusal: %.1f on average\n",
		refused, args.oversized, slowestMs, args.oversized ? static_cast<double>(sentMb) / args.oversized : 0.0);
	std::printf("  a new player afterwards: %s\n", answered ? "signed in and entered" : "FAILED");
	std::printf("  server RSS: %ld kB\n", ResidentKb(args.pid));
	return answered && refused == args.oversized;
}

void PrintUsage()
{
	std::printf("usage: load_driver --port N [--path P] [--pid PID] [--clients N] [--seconds N] [--slow N]\n"
	            "                   [--slow-seconds N] [--oversized N]\n");
}

} // namespace

int main(int argc, char **argv)
{
	Arguments args;
	for(int i = 1; i + 1 < argc; i += 2)
	{
		const std::string flag = argv[i];
		const char *value = argv[i + 1];
		if(flag == "--port")
			args.port = std::atoi(value);
		else if(flag == "--path")
			args.path = value;
		else if(flag == "--pid")
			args.pid = std::atoi(value);
		else if(flag == "--clients")
			args.clients = std::atoi(value);
		else if(flag == "--seconds")
			args.seconds = std::atoi(value);
		else if(flag == "--slow")
			args.slow = std::atoi(value);
		else if(flag == "--slow-seconds")
			args.slowSeconds = std::atoi(value);
		else if(flag == "--oversized")
			args.oversized = std::atoi(value);
		else
		{
			PrintUsage();
			return 2;
		}
	}
	if(args.port <= 0 || argc % 2 == 0)
	{
		PrintUsage();
		return 2;
	}
	// Names unique to this run, so a server that stays up can be driven again.
	const std::string run = std::to_string(static_cast<long>(::getpid()) % 100000);
	bool held = RunPlayers(args, run);
	held = RunSlowConnections(args, run) && held;
	held = RunOversized(args, run) && held;
	std::printf("%s\n", held ? "the server held" : "the server gave way");
	return held ? 0 : 1;
}
