/*
 * Runs the real local_server program as a child process and judges it from outside, by its exit
 * code, its standard error and its answers over HTTP. A test that needs a running server picks a
 * free port, starts the program with a ready file, and sends requests only once that file has
 * content. Such a server is then terminated and must exit with 0. Each test keeps the ready and
 * error files in a temporary folder of its own.
 */
#include "server/CampaignCommands.h"
#include "server/HubCommands.h"
#include "server/LoginCommands.h"
#include "server/HttpFront.h"

#include "Classes/core/NetFrame.h"
#include "tests/server/HttpPlayer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include "Cmd.CS.pb.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// One run of the local_server program, its standard error in a file.
class ServerRun : public ChildProcess
{
public:
	ServerRun(const std::vector<std::string> &arguments, const std::string &errorFile)
		: ChildProcess(Words(arguments), "/dev/null", errorFile), errorFile(errorFile)
	{
	}

	// Reads the file as it stands at the moment of the call, so the text is sure to be complete
	// only after the program has ended.
	std::string errors() const { return ReadFile(errorFile); }

private:
	// Static because it runs while the base class is being constructed, before this object's
	// members exist.
	static std::vector<std::string> Words(const std::vector<std::string> &arguments)
	{
		// The test's own arguments follow these, so a case can pass --resources a second time; the
		// case with an empty folder relies on the later one counting.
		std::vector<std::string> words = {LOCAL_SERVER_PROGRAM, "--resources", std::string(SOURCE_ROOT) + "/resources"};
		words.insert(words.end(), arguments.begin(), arguments.end());
		return words;
	}

	std::string errorFile;
};

// A port that was free a moment ago.
int FreePort()
{
	// Port 0 asks for whichever port is free, and getPort tells which one it was. The probe is
	// destroyed on return, which leaves the number for the server to take.
	HttpFront probe(0, [](const HttpFront::Exchange &) { return HttpFront::Answer(); });
	return probe.getPort();
}

bool WaitForFile(const std::string &path, std::chrono::milliseconds limit)
{
	// Looks every 10 ms until the limit. A file that exists but has no text on its first line yet
	// is not taken as ready, so a server caught between creating and writing it is waited for.
	for(auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;)
	{
		std::ifstream in(path);
		std::string line;
		if(std::getline(in, line) && !line.empty())
			return true;
		std::this_thread::sleep_for(10ms);
	}
	return false;
}

TEST(ServerProgram, ASecondServerOnTheSamePortRefusesToStart)
{
	TempFolder folder("local_server");
	const int port = FreePort();
	ASSERT_GT(port, 0);
	ServerRun first({"--port", std::to_string(port), "--ready-file", folder.file("ready")}, folder.file("first.err"));
	ASSERT_TRUE(first.started());
	// The second server may start only after this wait; otherwise it could reach the port first
	// and the wrong one would be refused.
	ASSERT_TRUE(WaitForFile(folder.file("ready"), 10s)) << first.errors();

	ServerRun second({"--port", std::to_string(port)}, folder.file("second.err"));
	ASSERT_TRUE(second.started());
	EXPECT_EQ(second.exitCode(10s), 1);
	EXPECT_NE(second.errors().find("port " + std::to_string(port) + " is already in use"), std::string::npos)
		<< second.errors();

	// The first one alone still answers, then stops cleanly.
	httplib::Client client("127.0.0.1", port);
	client.set_read_timeout(5);
	for(int i = 0; i < 4; ++i)
	{
		SCOPED_TRACE(i);
		httplib::Result result =
			client.Post("/", NetFrame::Pack(Common::MSG_USER_RAND_NAME_REQ, ""), "application/octet-stream");
		// The result is empty when no HTTP response came at all, so this has to stop the test
		// before the body is read.
		ASSERT_TRUE(result);
		auto reply = NetFrame::Unpack(result->body.data(), result->body.size());
		ASSERT_TRUE(reply);
		EXPECT_EQ(reply->cmd, Common::MSG_USER_RAND_NAME_RSP);
	}
	first.terminate();
	EXPECT_EQ(first.exitCode(10s), 0) << first.errors();
}

TEST(ServerProgram, BadArgumentsEndWithUsage)
{
	TempFolder folder("local_server");
	struct Case
	{
		std::vector<std::string> arguments;
		int code;
		const char *why;
	};
	// Code 2 stands for arguments that are wrong in themselves, code 1 for a well-formed start
	// that fails on what it finds. The numbers sit just outside their ranges: 0 and 65536 around
	// ports 1 to 65535, 0 and 101 around levels 1 to 100.
	const Case cases[] = {
		{{"--port", "0"}, 2, "port 0 is no port"},
		{{"--port", "65536"}, 2, "past the last port"},
		{{"--seed"}, 2, "a flag without its value"},
		{{"--colour", "blue"}, 2, "an unknown flag"},
		{{"--resources", folder.path()}, 1, "a folder without config/Config.xml"},
		{{"--start-level", "0"}, 2, "no level 0"},
		{{"--start-level", "101"}, 2, "past the top level"},
		{{"--start-level", "ten"}, 2, "a level in words"},
		{{"--local-time", "24:00"}, 2, "no hour 24"},
		{{"--local-time", "12:60"}, 2, "no minute 60"},
		{{"--local-time", "1230"}, 2, "a time without its colon"},
		{{"--max-accounts", "0"}, 2, "a world that keeps no account"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		ServerRun run(c.arguments, folder.file("err"));
		ASSERT_TRUE(run.started());
		EXPECT_EQ(run.exitCode(10s), c.code) << run.errors();
		EXPECT_FALSE(run.errors().empty());
	}
}

// New roles start at the level asked for, and the activity dungeons open by
// the time of day the server was started at: the first (10:00 to 20:00) is
// open at 12:30 and shut at 09:00 and at 21:00, the third (18:00 to 23:00)
// only at 21:00 (and to a role of level 30 on). The GM command is answered
// only with --gm.
TEST(ServerProgram, ItsOptionsShapeTheWorld)
{
	// The fields first and third hold the error expected when viewing that dungeon, not a flag.
	struct Case
	{
		std::vector<std::string> options;
		uint32_t level;
		uint32_t first;
		uint32_t third;
		bool gm;
	};
	constexpr uint32_t Open = 0;
	constexpr uint32_t Shut = CampaignCommands::DungeonClosedError;
	// In the first case the third dungeon is shut twice over, by the hour and by level 25 being
	// under 30. The second case names no level and so expects the default of 1.
	const Case cases[] = {
		{{"--start-level", "25", "--gm", "--local-time", "12:30"}, 25, Open, Shut, true},
		{{"--local-time", "09:00"}, 1, Shut, Shut, false},
		{{"--start-level", "100", "--local-time", "21:00"}, 100, Shut, Open, false},
	};
	for(const Case &c : cases)
	{
		// Declared before the server, so the folder outlives it and its files are still there when
		// the server object is destroyed.
		TempFolder folder("local_server");
		// Each case ends with its time of day, which makes the last option a label that tells the
		// cases apart.
		SCOPED_TRACE(c.options[c.options.size() - 1]);
		const int port = FreePort();
		ASSERT_GT(port, 0);
		std::vector<std::string> arguments = {"--port", std::to_string(port), "--ready-file", folder.file("ready")};
		arguments.insert(arguments.end(), c.options.begin(), c.options.end());
		ServerRun server(arguments, folder.file("err"));
		ASSERT_TRUE(server.started());
		ASSERT_TRUE(WaitForFile(folder.file("ready"), 10s)) << server.errors();

		HttpPlayer player(port);
		player.NewPlayer("walker");
		const Common::StUserBase base = player.Base();
		EXPECT_EQ(base.level(), c.level);
		EXPECT_EQ(base.exp(), 0u);
		for(const auto &[copyId, expected] : {std::pair{6001u, c.first}, std::pair{6003u, c.third}})
		{
			SCOPED_TRACE(copyId);
			Common::MsgViewActivityCopyReq view;
			view.set_copyid(copyId);
			const std::string body = NetFrame::Pack(Common::MSG_VIEW_ACTIVITYCOPY_REQ, view.SerializeAsString());
			EXPECT_EQ(player.ErrorOf(body), expected);
			// An absent error alone doesn't show that the dungeon has content, so an open one is
			// asked for again and must list its levels.
			if(expected == Open)
			{
				EXPECT_GT(player.Exchange<Common::MsgViewActivityCopyRsp>(Common::MSG_VIEW_ACTIVITYCOPY_REQ, view,
					Common::MSG_VIEW_ACTIVITYCOPY_RSP).levels_size(), 0);
			}
		}
		Common::MsgGmCommandReq gm;
		gm.set_cmdstr("addgold 5");
		const std::string body = NetFrame::Pack(Common::MSG_GM_COMMAND_REQ, gm.SerializeAsString());
		EXPECT_EQ(player.ErrorOf(body), c.gm ? 0u : HubCommands::GmOffError);
		// Read back from the server, the gold shows that the command took effect: 5 more with
		// --gm, and not a coin more when it was refused.
		EXPECT_EQ(player.Base().gold(), LoginCommands::StartingGold + (c.gm ? 5u : 0u));
		server.terminate();
		EXPECT_EQ(server.exitCode(10s), 0) << server.errors();
	}
}

} // namespace
