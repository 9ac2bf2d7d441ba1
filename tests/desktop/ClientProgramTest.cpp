#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

// One run of the client program with a console script, to its end: its exit
// status and what it printed. Its requests go to a port nothing listens on.
struct ClientRun
{
	int status = -1;
	std::string out;
	std::string err;
};

std::string ReadFile(const std::string &path)
{
	std::ifstream file(path);
	std::stringstream text;
	text << file.rdbuf();
	return text.str();
}

// Runs the program to its end, its output and errors into files; its exit
// status, or -1 when it did not start or did not exit.
int Spawn(std::vector<std::string> words, const std::string &outFile, const std::string &errFile)
{
	std::vector<char *> argv;
	for(std::string &word : words)
		argv.push_back(word.data());
	argv.push_back(nullptr);
	posix_spawn_file_actions_t files;
	posix_spawn_file_actions_init(&files);
	posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	pid_t pid = -1;
	int result = -1;
	if(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0)
	{
		int status = 0;
		if(::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
			result = WEXITSTATUS(status);
	}
	posix_spawn_file_actions_destroy(&files);
	return result;
}

ClientRun RunClient(const TempFolder &folder, const std::string &script, std::vector<std::string> options)
{
	EXPECT_TRUE(folder.write("walk.txt", script));
	std::vector<std::string> words = {CLIENT_PROGRAM, "--resources", std::string(SOURCE_ROOT) + "/resources",
		"--settings", folder.file("settings.txt"), "--connect-to", "127.0.0.1:1", "--script", folder.file("walk.txt")};
	words.insert(words.end(), options.begin(), options.end());
	ClientRun run;
	run.status = Spawn(words, folder.file("out.txt"), folder.file("err.txt"));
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
	EXPECT_EQ(Spawn({CLIENT_PROGRAM, "--fast-forward"}, folder.file("out.txt"), folder.file("err.txt")), 2);
	EXPECT_NE(ReadFile(folder.file("err.txt")).find("--fast-forward needs --script"), std::string::npos);
}

} // namespace
