/*
 * Runs the built client as a child process and judges it from outside, by its exit status and its
 * combined output. RunClient hands the command to the shell and feeds standard input from a
 * temporary file. Tests that start the client fully give it a settings file of their own and
 * remove it afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ClientRun
{
	// Stays -1 when the client could not be started or did not exit by itself, for example when a
	// signal ended it.
	int status = -1;
	std::string output;
};

// Runs the desktop client with `arguments` (and `input` on its standard
// input), standard output and the log together.
ClientRun RunClient(const std::string &arguments, const std::string &input = "")
{
	// The process id keeps test processes running side by side apart; runs within one process
	// follow each other and reuse the name.
	const std::string dir = ::testing::TempDir() + "client_" + std::to_string(::getpid());
	const std::string inputFile = dir + "_input";
	// The unnamed stream closes at the end of this statement, so the input is fully written before
	// the shell opens it.
	std::ofstream(inputFile) << input;
	// The arguments are not quoted: the shell splits one string into several options, so a path
	// among them must not contain spaces.
	const std::string command = std::string(CLIENT_PROGRAM) + " --no-sound " + arguments + " < " + inputFile + " 2>&1";
	ClientRun run;
	FILE *pipe = ::popen(command.c_str(), "r");
	if(!pipe)
		return run;
	std::array<char, 4096> buffer;
	// Reads until the client closes its end; stopping earlier could leave it blocked on a full
	// pipe.
	for(size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
		run.output.append(buffer.data(), got);
	int status = ::pclose(pipe);
	// pclose returns a wait status, not the exit code, so the code has to be extracted from it.
	run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	std::remove(inputFile.c_str());
	return run;
}

std::string TempPath(const std::string &name)
{
	return ::testing::TempDir() + name + "_" + std::to_string(::getpid());
}

} // namespace

TEST(ClientProgram, ScriptRunsAgainstTheFirstSceneAndQuits)
{
	const std::string script = TempPath("script");
	const std::string settings = TempPath("settings");
	std::ofstream(script) << "# a comment\nscreen\nwait 0.05\ntap btn_start\ntouch 480 320\ntouch x\nbogus\nquit\nscreen\n";
	// Removes any leftover, so the setting found below was written by this run.
	std::remove(settings.c_str());

	ClientRun run = RunClient("--script " + script + " --settings " + settings);

	EXPECT_EQ(run.status, 0) << run.output;
	EXPECT_NE(run.output.find("scene: LoadingScene"), std::string::npos) << run.output;
	EXPECT_NE(run.output.find("tap: no visible widget \"btn_start\""), std::string::npos) << run.output;
	EXPECT_NE(run.output.find("touch: expected two numbers"), std::string::npos) << run.output;
	EXPECT_NE(run.output.find("unknown command \"bogus\""), std::string::npos) << run.output;
	// Equal first and last positions mean the end mark of a screen listing is not repeated: the
	// screen command after quit adds no second one.
	EXPECT_EQ(run.output.find("--\n"), run.output.rfind("--\n")) << "nothing runs after quit";
	std::ifstream written(settings);
	std::string contents((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
	EXPECT_NE(contents.find("musicsound"), std::string::npos) << "the exit writes the setting";
	std::remove(script.c_str());
	std::remove(settings.c_str());
}

TEST(ClientProgram, StandardInputEndingEndsTheRun)
{
	const std::string settings = TempPath("settings_stdin");
	ClientRun run = RunClient("--settings " + settings, "screen\nwait 0.05\n");
	EXPECT_EQ(run.status, 0) << run.output;
	EXPECT_NE(run.output.find("scene: LoadingScene"), std::string::npos) << run.output;
	EXPECT_NE(run.output.find("--\n"), std::string::npos) << run.output;
	std::remove(settings.c_str());
}

TEST(ClientProgram, BadOptionsAreRefused)
{
	// Covers a missing value, an unreadable script, an unknown option, and times with an hour past
	// 23, a one-digit hour or a letter.
	for(const char *options : {"--script", "--script /nonexistent/script", "--frobnicate", "--local-time",
			"--local-time 24:00", "--local-time 7:05", "--local-time 07:5x"})
	{
		SCOPED_TRACE(options);
		ClientRun run = RunClient(options);
		EXPECT_EQ(run.status, 2) << run.output;
		EXPECT_EQ(run.output.find("scene:"), std::string::npos) << "nothing starts";
	}
}

TEST(ClientProgram, ALocalTimeOfDayStartsTheRunAtThatHour)
{
	const std::string settings = TempPath("settings_time");
	// Includes both ends of the day, 00:00 and 23:59.
	for(const char *time : {"00:00", "07:05", "23:59"})
	{
		SCOPED_TRACE(time);
		ClientRun run = RunClient(std::string("--local-time ") + time + " --settings " + settings, "quit\n");
		EXPECT_EQ(run.status, 0) << run.output;
		EXPECT_NE(run.output.find(std::string("local time of day starts at ") + time), std::string::npos) << run.output;
		EXPECT_NE(run.output.find("scene: LoadingScene"), std::string::npos) << run.output;
	}
	std::remove(settings.c_str());
}
