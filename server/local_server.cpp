// local_server: the game server's side of the sign-in road, in memory, on
// 127.0.0.1 at the port of the client configuration's local server, so the
// client can be run and walked on one machine. Ends on Ctrl-C or SIGTERM.

#include "server/DungeonFight.h"
#include "server/LocalGameServer.h"

#include "Classes/core/ClientConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LocalClock.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

struct Arguments
{
	std::string resources = std::string(SOURCE_ROOT) + "/resources";
	int port = 0;
	// Written with the server's address once it listens, for scripts that start it.
	std::string readyFile;
	// The local time of day the server starts at, in seconds after midnight.
	std::optional<int> localTime;
	LocalGameWorld::Options world;
};

void PrintUsage()
{
	std::printf("usage: local_server [--port N] [--resources DIR] [--tutorial-step N] [--start-level N] "
	            "[--local-time HH:MM] [--seed N] [--gm] [--max-accounts N] [--ready-file FILE]\n"
	            "  --port N             listen on 127.0.0.1:N (default: the local server of config/Config.xml)\n"
	            "  --resources DIR      the folder holding config/ (default: the source tree's resources)\n"
	            "  --tutorial-step N    the tutorial step new roles start at (default 1)\n"
	            "  --start-level N      the level new roles start at, with no experience (default 1, at most %u)\n"
	            "  --local-time HH:MM   the local time of day at the start, running on from there\n"
	            "                       (default: the machine's); the activity dungeons open by it\n"
	            "  --seed N             seed of the random role names and fights (default 1)\n"
	            "  --gm                 answer the GM command, which raises any player's coins,\n"
	            "                       money and energy (default: refused)\n"
	            "  --max-accounts N     accounts each server keeps before it refuses registrations\n"
	            "                       (default %zu); at most %u registrations a minute\n"
	            "  --ready-file FILE    write the server's address to FILE once it listens\n",
	    DungeonFight::PlayerLevelCap, LocalGameWorld::Options().maxAccounts,
	    LocalGameWorld::Options().registrationsPerMinute);
}

// A whole decimal number in [low, high], or false.
bool ReadNumber(const char *text, long low, long high, long &out)
{
	char *end = nullptr;
	const long value = std::strtol(text, &end, 10);
	if(!*text || *end || value < low || value > high)
		return false;
	out = value;
	return true;
}

// False (after a message) on a bad argument; `help` is set for --help.
bool ParseArguments(int argc, char **argv, Arguments &args, bool &help)
{
	for(int i = 1; i < argc; ++i)
	{
		const std::string flag = argv[i];
		if(flag == "--help" || flag == "-h")
		{
			help = true;
			return true;
		}
		if(flag == "--gm")
		{
			args.world.gm = true;
			continue;
		}
		if(i + 1 >= argc)
		{
			std::fprintf(stderr, "local_server: %s needs a value\n", flag.c_str());
			return false;
		}
		const char *value = argv[++i];
		long number = 0;
		if(flag == "--resources")
			args.resources = value;
		else if(flag == "--ready-file")
			args.readyFile = value;
		else if(flag == "--port" && ReadNumber(value, 1, 65535, number))
			args.port = static_cast<int>(number);
		else if(flag == "--tutorial-step" && ReadNumber(value, 0, 1000, number))
			args.world.tutorialStep = static_cast<uint32_t>(number);
		else if(flag == "--start-level" && ReadNumber(value, 1, DungeonFight::PlayerLevelCap, number))
			args.world.startLevel = static_cast<uint32_t>(number);
		else if(flag == "--local-time" && eng::LocalClock::parseTimeOfDay(value))
			args.localTime = eng::LocalClock::parseTimeOfDay(value);
		else if(flag == "--seed" && ReadNumber(value, 0, 0xffffffffL, number))
			args.world.seed = static_cast<uint32_t>(number);
		else if(flag == "--max-accounts" && ReadNumber(value, 1, 10000000, number))
			args.world.maxAccounts = static_cast<size_t>(number);
		else
		{
			std::fprintf(stderr, "local_server: bad argument %s %s\n", flag.c_str(), value);
			return false;
		}
	}
	return true;
}

// The log goes out in batches, at least every tenth of a second and when the
// program ends: written a line at a time, under the log's lock, it cost a
// busy server more than the rest of a request.
class LogFlusher
{
public:
	LogFlusher()
	{
		// Static: stderr keeps it for whatever is logged after main.
		static char buffer[64 * 1024];
		std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
	}
	~LogFlusher()
	{
		Stop();
		std::fflush(stderr);
	}
	// Flushes every interval from now on, on a thread of its own.
	void Start()
	{
		thread = std::thread([this] {
			std::unique_lock<std::mutex> lock(mutex);
			while(!stopping)
			{
				wake.wait_for(lock, std::chrono::milliseconds(100));
				std::fflush(stderr);
			}
		});
	}
	void Stop()
	{
		{
			std::lock_guard<std::mutex> lock(mutex);
			stopping = true;
		}
		wake.notify_all();
		if(thread.joinable())
			thread.join();
	}

private:
	std::mutex mutex;
	std::condition_variable wake;
	bool stopping = false;
	std::thread thread;
};

} // namespace

int main(int argc, char **argv)
{
	LogFlusher flusher;
	Arguments args;
	bool help = false;
	if(!ParseArguments(argc, argv, args, help))
	{
		PrintUsage();
		return 2;
	}
	if(help)
	{
		PrintUsage();
		return 0;
	}

	if(args.localTime)
		eng::LocalClock::getInstance().startAtTimeOfDay(*args.localTime);

	eng::FileUtils::getInstance().setSearchRoots({args.resources});
	// The configured servers on this machine name the paths there are worlds for.
	if(!ClientConfig::Instance()->init())
	{
		std::fprintf(stderr, "local_server: cannot read %s/config/Config.xml\n", args.resources.c_str());
		return 1;
	}
	std::list<Server> servers;
	ClientConfig::Instance()->GetServerList(servers);
	int configuredPort = 0;
	const Server *local = LocalGameServer::FindLocalServer(servers, configuredPort);
	if(!local)
	{
		std::fprintf(stderr, "local_server: Config.xml names no server on 127.0.0.1\n");
		return 1;
	}
	const std::vector<std::string> paths = LocalGameServer::LocalPaths(servers);
	const std::string serverName = args.port == 0 ? local->name : "(--port)";
	if(args.port == 0)
		args.port = configuredPort;
	if(!LocalGameWorld::LoadTables())
	{
		std::fprintf(stderr, "local_server: the tables under %s/config are incomplete\n", args.resources.c_str());
		return 1;
	}

	// Ctrl-C and SIGTERM are taken by sigwait below, never by a server thread.
	sigset_t stopSignals;
	sigemptyset(&stopSignals);
	sigaddset(&stopSignals, SIGINT);
	sigaddset(&stopSignals, SIGTERM);
	pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
	// Started with the signals blocked, so that it never takes one either.
	flusher.Start();

	LocalGameServer server(args.port, args.world, paths);
	if(!server.isRunning())
	{
		std::fprintf(stderr, "local_server: cannot listen on 127.0.0.1:%d: %s\n", args.port, server.getError().c_str());
		return 1;
	}
	eng::log("local server: listening on %s for %s", server.getUrl().c_str(), serverName.c_str());
	if(!args.readyFile.empty())
	{
		std::ofstream ready(args.readyFile);
		ready << server.getUrl() << "\n";
	}

	int signal = 0;
	sigwait(&stopSignals, &signal);
	eng::log("local server: stopping (%s)", signal == SIGINT ? "SIGINT" : "SIGTERM");
	server.stop();
	return 0;
}
