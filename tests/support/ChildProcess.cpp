/*
 * Runs a program through posix_spawn, its output and errors going to files, and follows it until
 * it is reaped. The constructor sets the pid; exitCode and wait store the raw wait status, and
 * once that is stored no method waits on or signals the pid again, since the system may have given
 * it to another process.
 */
#include "tests/support/ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char **environ;

ChildProcess::ChildProcess(std::vector<std::string> words, const std::string &outFile, const std::string &errFile)
{
	std::vector<char *> argv;
	for(std::string &word : words)
		argv.push_back(word.data());
	// With no words given, this null is also argv[0], which the check before the spawn catches.
	argv.push_back(nullptr);
	posix_spawn_file_actions_t files;
	posix_spawn_file_actions_init(&files);
	posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	if(argv[0] == nullptr || posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0)
		pid = -1;
	posix_spawn_file_actions_destroy(&files);
}

ChildProcess::~ChildProcess()
{
	if(pid > 0 && !status)
	{
		::kill(pid, SIGKILL);
		::waitpid(pid, nullptr, 0);
	}
}

std::optional<int> ChildProcess::exitCode(std::chrono::milliseconds limit)
{
	// Polls every 10 ms; a zero limit returns without looking at the child.
	for(auto end = std::chrono::steady_clock::now() + limit; started() && !status
		&& std::chrono::steady_clock::now() < end;)
	{
		int raw = 0;
		if(::waitpid(pid, &raw, WNOHANG) == pid)
			status = raw;
		else
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	return codeOf();
}

int ChildProcess::wait()
{
	int raw = 0;
	if(started() && !status && ::waitpid(pid, &raw, 0) == pid)
		status = raw;
	return codeOf().value_or(-1);
}

void ChildProcess::terminate()
{
	if(started() && !status)
		::kill(pid, SIGTERM);
}

std::optional<int> ChildProcess::codeOf() const
{
	// A child ended by SIGTERM has a status but no exit code.
	if(!status || !WIFEXITED(*status))
		return std::nullopt;
	return WEXITSTATUS(*status);
}

std::string ReadFile(const std::string &path)
{
	std::ifstream file(path);
	std::stringstream text;
	text << file.rdbuf();
	return text.str();
}
