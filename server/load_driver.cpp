// load_driver: puts a local game server under load and says how it held up.
// Four phases: many players signed in and playing at once for a while, the
// hub's requests and the campaign's and activity dungeons' fights; then the
// CPU a request costs, the local server's beside a bare server's on the same
// HTTP library answering a fixed frame, under the same load; then
// connections that trickle their requests byte by byte beside one player;
// then requests announcing bodies far larger than any frame. It reads the
// servers' resident memory and CPU time from /proc when given their process
// ids. The local server must answer the GM command (--gm), which keeps the
// players' energy up, and have its activity dungeons open to them
// (--start-level 25 --local-time 12:30, as scripts/load.sh starts it).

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
#include <sstream>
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
	// The bare server to measure beside, if any.
	int barePort = 0;
	int barePid = 0;
	int clients = 32;
	int seconds = 60;
	int compareSeconds = 10;
	int slow = 64;
	int slowSeconds = 10;
	int oversized = 200;
	std::string password = "kapse";
};

// Registration refused for the minute: the player waits and tries again.
constexpr uint32_t TooManyRegistrations = 10301;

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

// The CPU time the process has used, user and system, in seconds; 0 when it
// cannot be read.
double CpuSeconds(int pid)
{
	if(pid <= 0)
		return 0;
	std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
	std::string line;
	std::getline(stat, line);
	// The fields after the command's name, which may hold blanks, in brackets.
	const size_t close = line.rfind(')');
	if(close == std::string::npos)
		return 0;
	std::istringstream fields(line.substr(close + 2));
	std::string field;
	unsigned long long user = 0, system = 0;
	// State is field 3; user and system time are fields 14 and 15.
	for(int k = 3; k <= 15 && fields >> field; ++k)
		if(k == 14)
			user = std::strtoull(field.c_str(), nullptr, 10);
		else if(k == 15)
			system = std::strtoull(field.c_str(), nullptr, 10);
	return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// CPU per request in microseconds.
double MicrosPer(double cpuSeconds, long requests)
{
	return requests > 0 ? cpuSeconds * 1e6 / static_cast<double>(requests) : 0;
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
	// Fights asked for, and fought (the rest were refused: no tries left).
	std::atomic<long> fights{0};
	std::atomic<long> fought{0};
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

	// Registers, signs in, creates a role and enters the game; false on any
	// refusal but a registration's for the minute, which waits a while.
	bool Start()
	{
		Common::MsgRegisterAccount registration;
		registration.set_accountid(name);
		registration.set_hashedpwd(args.password);
		bool registered = false;
		for(int wait = 0; wait < 90 && !registered; ++wait)
		{
			registered = Exchange(Common::MSG_REGISTER_ACCOUNT, registration);
			if(lastError != TooManyRegistrations)
				break;
			std::this_thread::sleep_for(1s);
		}
		if(!registered)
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
		if(reply.rolelist_size() > 0)
			roleId = reply.rolelist(0).role();
		return true;
	}

	const std::string &Cookie() const { return cookie; }

	// Signs in again to an account a Start made, and enters its role.
	bool Resume() { return SignIn() && roleId != 0 && Enter(); }

	bool Enter()
	{
		Common::MsgUserLoginReq enter;
		enter.set_roleid(roleId);
		Common::MsgUserLoginRsp entered;
		return Exchange(Common::MSG_USER_LOGIN_REQ, enter, &entered) && entered.retcode() == 0;
	}

	// One of the requests a player sends: the hub's, and the campaign's and
	// the activity dungeons' with their fights (the first level of each, won
	// again and again; the dungeon's tries run out, and its later fights are
	// refused).
	void Play(long turn)
	{
		switch(turn % 8)
		{
		case 0:
			Exchange(Common::MSG_USERBASEINFO_REQ, Common::MsgUserBaseInfoReq());
			break;
		case 1:
		{
			Common::MsgGmCommandReq gm;
			gm.set_cmdstr("addenergy 30");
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
		case 3:
			Exchange(Common::MSG_USER_RAND_NAME_REQ, Common::MsgUserRandNameReq());
			break;
		case 4:
		{
			Common::MsgGetCopyInfoReq copies;
			copies.set_copytype(1);
			Exchange(Common::MSG_GET_COPY_INFO_REQ, copies);
			break;
		}
		case 5:
		{
			Common::MsgCopyLevelFightReq fight;
			fight.set_copyid(101);
			fight.set_levelid(60101);
			Fight(Common::MSG_COPY_LEVEL_FIGHT_REQ, fight);
			break;
		}
		case 6:
		{
			Common::MsgViewActivityCopyReq view;
			view.set_copyid(6001);
			Exchange(Common::MSG_VIEW_ACTIVITYCOPY_REQ, view);
			break;
		}
		default:
		{
			Common::MsgBattleActivitycopyReq fight;
			fight.set_copyid(6001);
			fight.set_levelid(69011);
			Fight(Common::MSG_BATTLE_ACTIVITYCOPY_REQ, fight);
			break;
		}
		}
	}

	void Fight(int cmd, const google::protobuf::Message &msg)
	{
		tally.fights++;
		if(Exchange(cmd, msg))
			tally.fought++;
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
		lastError = 0;
		if(frame->cmd == Common::MSG_COMM_RETURN_RSP)
		{
			Common::MsgCommReturnRsp error;
			if(error.ParseFromString(frame->payload))
				lastError = error.errorid();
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
	// The error number of the last request's common error reply; 0 for none.
	uint32_t lastError = 0;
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

// The name of phase 1's player `i`.
std::string PlayerName(const std::string &run, int i)
{
	return "ld" + run + "x" + std::to_string(i);
}

bool RunPlayers(const Arguments &args, const std::string &run)
{
	std::printf("phase 1: %d players for %d s, the hub's requests and fights\n", args.clients, args.seconds);
	const long before = ResidentKb(args.pid);
	Tally tally;
	std::atomic<bool> running{true};
	std::atomic<int> started{0};
	std::vector<std::thread> players;
	const Clock::time_point start = Clock::now();
	double cpu = 0;
	long peak = 0;
	{
		MemoryWatch watch(args.pid, running);
		for(int i = 0; i < args.clients; ++i)
			players.emplace_back([&, i] {
				Player player(args, PlayerName(run, i), tally);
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
		// The CPU of the requests played, not of the registrations before them.
		while(started < args.clients && Clock::now() - start < std::chrono::seconds(args.seconds))
			std::this_thread::sleep_for(10ms);
		const long playedBefore = tally.requests.load();
		const double cpuBefore = CpuSeconds(args.pid);
		std::this_thread::sleep_until(start + std::chrono::seconds(args.seconds));
		running = false;
		for(std::thread &player : players)
			player.join();
		cpu = MicrosPer(CpuSeconds(args.pid) - cpuBefore, tally.requests.load() - playedBefore);
		peak = watch.Peak();
	}
	const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
	std::printf("  players started: %d of %d\n", started.load(), args.clients);
	std::printf("  requests: %ld, %.0f per second, %.0f us of server CPU each, errors: %ld, refusals: %ld, "
	            "slowest: %ld ms\n",
		tally.requests.load(), static_cast<double>(tally.requests.load()) / seconds, cpu, tally.errors.load(),
		tally.refusals.load(), tally.slowestMs.load());
	std::printf("  fights: %ld asked for, %ld fought (an activity level's tries run out)\n", tally.fights.load(),
		tally.fought.load());
	std::printf("  server RSS: before %ld kB, peak %ld kB, after %ld kB\n", before, peak, ResidentKb(args.pid));
	return started == args.clients && tally.errors == 0 && tally.fought > 0;
}

// What one server did under a fixed load.
struct Measured
{
	long requests = 0;
	long errors = 0;
	double seconds = 0;
	double cpuMicros = 0;
};

// One kept-alive connection per request text, each sending its own again and
// again for `seconds`; a reply must be a frame that is no refusal.
Measured FixedLoad(int port, int pid, const std::vector<std::string> &requests, int seconds)
{
	std::atomic<long> answered{0};
	std::atomic<long> errors{0};
	std::atomic<bool> running{true};
	const double cpuBefore = CpuSeconds(pid);
	const Clock::time_point start = Clock::now();
	std::vector<std::thread> senders;
	for(const std::string &request : requests)
		senders.emplace_back([&, port] {
			int fd = -1;
			while(running)
			{
				if(fd < 0 && (fd = Connect(port)) < 0)
				{
					errors++;
					std::this_thread::sleep_for(10ms);
					continue;
				}
				std::optional<HttpReply> reply;
				if(SendAll(fd, request))
					reply = ReadReply(fd, 10s);
				std::optional<NetFrame::Reply> frame;
				if(reply && reply->status == 200)
					frame = NetFrame::Unpack(reply->body.data(), reply->body.size());
				if(frame && frame->cmd != Common::MSG_COMM_RETURN_RSP)
					answered++;
				else if(running)
					errors++;
				// The server closes a connection after its hundredth request.
				if(!reply || reply->close)
				{
					::close(fd);
					fd = -1;
				}
			}
			if(fd >= 0)
				::close(fd);
		});
	std::this_thread::sleep_until(start + std::chrono::seconds(seconds));
	running = false;
	for(std::thread &sender : senders)
		sender.join();
	Measured measured;
	measured.requests = answered.load();
	measured.errors = errors.load();
	measured.seconds = std::chrono::duration<double>(Clock::now() - start).count();
	measured.cpuMicros = MicrosPer(CpuSeconds(pid) - cpuBefore, measured.requests);
	return measured;
}

void PrintMeasured(const char *who, const Measured &measured, long rssKb)
{
	std::printf("  %-13s %7ld requests, %6.0f per second, %6.1f us of CPU each, errors: %ld, RSS %ld kB\n", who,
		measured.requests, static_cast<double>(measured.requests) / measured.seconds, measured.cpuMicros,
		measured.errors, rssKb);
}

// Phase 1's players ask for their base values over and over, against the
// local server and then, the same bytes, against the bare server.
bool RunComparison(const Arguments &args, const std::string &run)
{
	std::printf("phase 2: %d connections asking for their base values for %d s, the local server, then the bare "
	            "server\n", args.clients, args.compareSeconds);
	Tally tally;
	std::vector<std::string> requests;
	for(int i = 0; i < args.clients; ++i)
	{
		Player player(args, PlayerName(run, i), tally);
		if(!player.Resume())
		{
			std::printf("  player %d could not sign in again\n", i);
			return false;
		}
		requests.push_back(Request(args.path, Common::MSG_USERBASEINFO_REQ, Common::MsgUserBaseInfoReq(), player.Cookie()));
	}
	const Measured ours = FixedLoad(args.port, args.pid, requests, args.compareSeconds);
	PrintMeasured("local server:", ours, ResidentKb(args.pid));
	if(args.barePort <= 0)
	{
		std::printf("  (no bare server given: --bare-port)\n");
		return ours.errors == 0;
	}
	const Measured bare = FixedLoad(args.barePort, args.barePid, requests, args.compareSeconds);
	PrintMeasured("bare server:", bare, ResidentKb(args.barePid));
	const double ratio = bare.cpuMicros > 0 ? ours.cpuMicros / bare.cpuMicros : 0;
	std::printf("  CPU per request: %.2f times the bare server's (the goal: within 1.5)\n", ratio);
	return ours.errors == 0 && bare.errors == 0;
}

bool RunSlowConnections(const Arguments &args, const std::string &run)
{
	std::printf("phase 3: %d trickling connections for %d s beside one player\n", args.slow, args.slowSeconds);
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
	std::printf("phase 4: %d requests announcing 64 MB bodies\n", args.oversized);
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
	std::printf("usage: load_driver --port N [--path P] [--pid PID] [--bare-port N] [--bare-pid PID] [--clients N]\n"
	            "                   [--seconds N] [--compare-seconds N] [--slow N] [--slow-seconds N]\n"
	            "                   [--oversized N]\n");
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
		else if(flag == "--bare-port")
			args.barePort = std::atoi(value);
		else if(flag == "--bare-pid")
			args.barePid = std::atoi(value);
		else if(flag == "--compare-seconds")
			args.compareSeconds = std::atoi(value);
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
	held = RunComparison(args, run) && held;
	held = RunSlowConnections(args, run) && held;
	held = RunOversized(args, run) && held;
	std::printf("%s\n", held ? "the server held" : "the server gave way");
	return held ? 0 : 1;
}
