#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One run of the client program with a console script, to its end: its exit
// status and what it printed. Its requests go to a port nothing listens on.
struct ClientRun
{
	int status = -1;
	std::string out;
	std::string err;
};

ClientRun RunClient(const TempFolder &folder, const std::string &script, std::vector<std::string> options)
{
	EXPECT_TRUE(folder.write("walk.txt", script));
	std::vector<std::string> words = {CLIENT_PROGRAM, "--resources", std::string(SOURCE_ROOT) + "/resources",
		"--settings", folder.file("settings.txt"), "--connect-to", "127.0.0.1:1", "--script", folder.file("walk.txt")};
	words.insert(words.end(), options.begin(), options.end());
	ClientRun run;
	run.status = ChildProcess(words, folder.file("out.txt"), folder.file("err.txt")).wait();
	run.out = ReadFile(folder.file("out.txt"));
	run.err = ReadFile(folder.file("err.txt"));
	return run;
}

TEST(ClientProgramTest, ExpectLinesThatDoNotHoldEndTheRunWithAFailingStatus)
{
	// At 2 s the splash has given way to the start controls.
	struct Case
	{
		const char *script;
		int status;
		const char *printed;  // in the output, or empty
		const char *why;
	};
	const Case cases[] = {
		{"wait 2\nexpect btn_start\nquit\n", 0, "", "every line holds"},
		{"wait 2\nexpect btn_start\nexpect btn_nothing\nexpect btn_nothing_either\nquit\n", 1,
			"expect failed: no widget \"btn_nothing\" on the screen", "two lines fail"},
		{"wait 2\nexpect btn_nothing\n", 1, "expect failed: no widget \"btn_nothing\"", "the script ends without quit"},
		{"expect btn_start\nwait 2\nquit\n", 1, "expect failed:", "checked before the start controls show"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		TempFolder folder("client");
		const ClientRun run = RunClient(folder, c.script, {"--fast-forward"});
		EXPECT_EQ(run.status, c.status) << run.out << run.err;
		EXPECT_NE(run.out.find(c.printed), std::string::npos) << run.out;
		EXPECT_EQ(run.err.find("expect line(s) did not hold") != std::string::npos, c.status != 0) << run.err;
	}
}

TEST(ClientProgramTest, FastForwardNeedsAScript)
{
	TempFolder folder("client");
	ChildProcess run({CLIENT_PROGRAM, "--fast-forward"}, folder.file("out.txt"), folder.file("err.txt"));
	EXPECT_EQ(run.wait(), 2);
	EXPECT_NE(ReadFile(folder.file("err.txt")).find("--fast-forward needs --script"), std::string::npos);
}

} // namespace
