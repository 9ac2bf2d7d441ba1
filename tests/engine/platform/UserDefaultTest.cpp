/*
 * Tests a small key-value store that keeps settings in one JSON file shared by several programs. A
 * set takes the lock file beside the settings, picks up what others wrote, and replaces the old
 * file through a temporary one; when that fails the value stays in memory for a later flush. The
 * tests check this by restarting the store on the same path, by forking child processes that write
 * or hold the lock, and by planting files and links at names the store might use. The store is a
 * singleton, reset around each test.
 */
#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using eng::UserDefault;

class UserDefaultTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		path = folder.file("UserDefault.json");
		// The reset comes first so that nothing remembered from an earlier path is carried into
		// this one.
		store().reset();
		store().setFilePath(path);
	}
	void TearDown() override { store().reset(); }

	UserDefault &store() { return UserDefault::getInstance(); }
	// What a fresh process would read from the same file.
	void restart()
	{
		store().reset();
		store().setFilePath(path);
	}
	// Runs `work` in a child process, as another program would; its exit status.
	static int RunElsewhere(const std::function<bool()> &work)
	{
		// The child starts with a copy of the parent's memory, the store included, so work must
		// reset the store to act like a fresh program. It leaves through _exit, which skips exit
		// handlers and does not flush inherited output a second time.
		pid_t child = ::fork();
		if(child == 0)
			::_exit(work() ? 0 : 1);
		// A failed fork, a failed wait or a child ended by a signal all give -1, so a caller that
		// expects 0 fails in each case.
		int status = -1;
		if(child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
			return -1;
		return WEXITSTATUS(status);
	}
	static std::string readFile(const std::string &name)
	{
		// A file that cannot be opened reads as an empty string, the same as an empty file.
		std::ifstream in(name, std::ios::binary);
		return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	}

	TempFolder folder{"settings"};
	std::string path;
};

TEST_F(UserDefaultTest, AbsentKeysReadAsFalseZeroAndEmpty)
{
	EXPECT_FALSE(store().getBoolForKey("musicsound"));
	EXPECT_EQ(store().getIntegerForKey("level"), 0);
	EXPECT_EQ(store().getStringForKey("loginusername"), "");
	EXPECT_FALSE(store().hasKey("musicsound"));
	struct stat info;
	EXPECT_NE(::stat(path.c_str(), &info), 0) << "reading creates no file";
}

TEST_F(UserDefaultTest, ValuesSurviveARestart)
{
	// Holds bytes beyond ASCII, commas and slashes, which must come back unchanged.
	const std::string server = "7,\xe9\x9d\x92\xe4\xba\x91\xe5\xb1\xb1,http://127.0.0.1:8642/s2";
	ASSERT_TRUE(store().setBoolForKey("musicmucis", true));
	ASSERT_TRUE(store().setBoolForKey("musicsound", false));
	ASSERT_TRUE(store().setIntegerForKey("count", -42));
	ASSERT_TRUE(store().setStringForKey("historyServer1", server));
	ASSERT_TRUE(store().setStringForKey("quote", "a \"b\"\n\tc"));
	restart();
	EXPECT_TRUE(store().getBoolForKey("musicmucis"));
	EXPECT_FALSE(store().getBoolForKey("musicsound"));
	EXPECT_TRUE(store().hasKey("musicsound")) << "false is kept, not dropped";
	EXPECT_EQ(store().getIntegerForKey("count"), -42);
	EXPECT_EQ(store().getStringForKey("historyServer1"), server);
	EXPECT_EQ(store().getStringForKey("quote"), "a \"b\"\n\tc");
}

TEST_F(UserDefaultTest, AHalfWrittenTemporaryFileNeverLosesTheOldData)
{
	ASSERT_TRUE(store().setStringForKey("loginusername", "alice"));
	// Kept to show that a restart beside the leftover file does not rewrite the settings by a
	// single byte.
	std::string before = readFile(path);
	// A crash after the temporary file was begun but before the rename.
	std::ofstream(path + ".tmp.Ab12Cd", std::ios::binary) << "{\"loginusername\": \"bo";
	restart();
	EXPECT_EQ(store().getStringForKey("loginusername"), "alice");
	EXPECT_EQ(readFile(path), before);

	ASSERT_TRUE(store().setStringForKey("loginusername", "bob"));
	restart();
	EXPECT_EQ(store().getStringForKey("loginusername"), "bob");
}

TEST_F(UserDefaultTest, TheFileIsReadableByItsOwnerOnly)
{
	// Even where an older file was readable by all, and whatever the umask.
	std::ofstream(path, std::ios::binary) << "{\"loginusername\": \"alice\"}";
	ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
	// With no mask, the final modes come from the store alone and not from the environment.
	const mode_t oldMask = ::umask(0);
	restart();
	// Held in a variable and asserted later, because a failing ASSERT returns at once and would
	// leave the whole process with a mask of 0.
	const bool saved = store().setStringForKey("loginpassword", "0123456789abcdef0123456789abcdef");
	::umask(oldMask);
	ASSERT_TRUE(saved);
	for(const std::string &file : {path, path + ".lock"})
	{
		SCOPED_TRACE(file);
		struct stat info;
		// lstat looks at the name itself, so a link put in place of the file would show as a link.
		ASSERT_EQ(::lstat(file.c_str(), &info), 0);
		EXPECT_TRUE(S_ISREG(info.st_mode));
		EXPECT_EQ(info.st_mode & 0777, 0600u);
	}
	// The key from the older file must outlive the save that narrowed its mode.
	restart();
	EXPECT_EQ(store().getStringForKey("loginusername"), "alice");
}

TEST_F(UserDefaultTest, WhatIsPlantedAtATemporaryNameIsNeverFollowedOrReused)
{
	const std::string victim = folder.file("victim");
	std::ofstream(victim, std::ios::binary) << "not yours";
	const std::string absent = folder.file("absent");
	struct Plant
	{
		std::string name;
		std::string linkTo;  // empty: a file holding "planted"
	};
	// Links to the victim would show an overwrite, links to the absent name would show a file
	// being created, and the plain file would show reuse of an existing one.
	const Plant plants[] = {
		{path + ".tmp", victim},
		{path + ".new", victim},
		{path + "~", absent},
		{path + ".tmp.AAAAAA", absent},
		{path + ".tmp.zzzzzz", ""},
	};
	for(const Plant &plant : plants)
	{
		if(plant.linkTo.empty())
			std::ofstream(plant.name, std::ios::binary) << "planted";
		else
			ASSERT_EQ(::symlink(plant.linkTo.c_str(), plant.name.c_str()), 0);
	}

	// Twenty saves give the store twenty chances to touch a planted name; the last value is 19.
	for(int i = 0; i < 20; ++i)
		ASSERT_TRUE(store().setIntegerForKey("count", i));
	restart();
	EXPECT_EQ(store().getIntegerForKey("count"), 19);

	EXPECT_EQ(readFile(victim), "not yours");
	struct stat info;
	EXPECT_NE(::lstat(absent.c_str(), &info), 0) << "a dangling link's target is never created";
	for(const Plant &plant : plants)
	{
		SCOPED_TRACE(plant.name);
		ASSERT_EQ(::lstat(plant.name.c_str(), &info), 0);
		if(plant.linkTo.empty())
			EXPECT_EQ(readFile(plant.name), "planted");
		else
		{
			ASSERT_TRUE(S_ISLNK(info.st_mode));
			char target[4096] = {};
			// readlink writes no terminator, so the zeroed buffer with one byte held back keeps
			// the target a proper string.
			ASSERT_GT(::readlink(plant.name.c_str(), target, sizeof target - 1), 0);
			EXPECT_EQ(std::string(target), plant.linkTo);
		}
	}
	// Nothing else is left behind: no temporary file survives its write.
	size_t entries = 0;
	for([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(folder.path()))
		++entries;
	// Five plants and three other files make 8; a leftover temporary file or a created link target
	// would raise the count.
	EXPECT_EQ(entries, std::size(plants) + 3) << "the plants, the victim, the settings and their lock";
}

TEST_F(UserDefaultTest, TwoProgramsOnOneFileKeepEachOthersWrites)
{
	// Both programs read the file before either writes, as two clients
	// started together do.
	ASSERT_TRUE(store().setStringForKey("musicsound", "false"));
	// The parent now holds a copy without historyServer1. Saving that copy as it stands would wipe
	// out the key the child is about to write.
	restart();
	ASSERT_EQ(RunElsewhere([this] {
		store().reset();
		store().setFilePath(path);
		return store().setStringForKey("historyServer1", "7,Qingyun,http://127.0.0.1:8642/s2");
	}), 0);
	ASSERT_TRUE(store().setStringForKey("loginusername", "alice"));
	EXPECT_EQ(store().getStringForKey("historyServer1"), "7,Qingyun,http://127.0.0.1:8642/s2")
		<< "a write picks up what the other program wrote";
	restart();
	EXPECT_EQ(store().getStringForKey("historyServer1"), "7,Qingyun,http://127.0.0.1:8642/s2");
	EXPECT_EQ(store().getStringForKey("loginusername"), "alice");
	EXPECT_EQ(store().getStringForKey("musicsound"), "false");
}

TEST_F(UserDefaultTest, ProgramsWritingAtOnceLoseNoKey)
{
	constexpr int kPrograms = 4;
	constexpr int kKeysEach = 25;
	// Every program starts writing when the last one exists, so they always
	// meet at the lock, however the machine schedules the forks.
	int start[2];
	// The pipe serves as a starting gate: nobody writes to it, and closing its last write end lets
	// all the children go.
	ASSERT_EQ(::pipe(start), 0);
	std::vector<pid_t> children;
	for(int p = 0; p < kPrograms; ++p)
	{
		pid_t child = ::fork();
		ASSERT_GE(child, 0);
		if(child == 0)
		{
			::close(start[1]);
			char go = 0;
			// Gives 0 only once every write end is closed. That is why each child closes its own
			// copy first and the parent closes its copy after the last fork. A byte or an error
			// ends the child with status 2.
			if(::read(start[0], &go, 1) != 0)
				::_exit(2);
			store().reset();
			store().setFilePath(path);
			bool ok = true;
			// The set stands before && ok, so one failed save does not skip the ones after it.
			for(int k = 0; k < kKeysEach; ++k)
				ok = store().setIntegerForKey("p" + std::to_string(p) + "k" + std::to_string(k), k) && ok;
			::_exit(ok ? 0 : 1);
		}
		children.push_back(child);
	}
	::close(start[0]);
	::close(start[1]);
	// All children are waited for before the restart, so the file read below is the final one.
	for(pid_t child : children)
	{
		int status = 0;
		ASSERT_EQ(::waitpid(child, &status, 0), child);
		EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every set reported saved";
	}
	restart();
	// 4 programs with 25 keys each make 100 keys, from p0k0 to p3k24. Names differ between
	// programs, so a missing one means that a save overwrote another program's work.
	for(int p = 0; p < kPrograms; ++p)
		for(int k = 0; k < kKeysEach; ++k)
		{
			const std::string key = "p" + std::to_string(p) + "k" + std::to_string(k);
			EXPECT_TRUE(store().hasKey(key)) << key;
			EXPECT_EQ(store().getIntegerForKey(key), k) << key;
		}
}

TEST_F(UserDefaultTest, AWriterWaitsForAnotherThatKeepsSavingForLong)
{
	// Another program that holds the lock for three seconds, saving all the
	// while, as a slow machine under load would.
	int locked[2];
	// Tells the parent when the lock is really held; without it the parent might save first and
	// never have to wait.
	ASSERT_EQ(::pipe(locked), 0);
	pid_t holder = ::fork();
	ASSERT_GE(holder, 0);
	if(holder == 0)
	{
		::close(locked[0]);
		// Nothing has been saved in this test yet, so the lock file may have to be created here.
		int lock = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
		if(lock < 0 || ::flock(lock, LOCK_EX) != 0 || ::write(locked[1], "L", 1) != 1)
			::_exit(1);
		// There is no explicit unlock: the lock goes when the child exits and its descriptor
		// closes.
		const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
		for(int n = 0; std::chrono::steady_clock::now() < until; ++n)
		{
			const std::string temp = path + ".holder";
			std::ofstream(temp, std::ios::binary) << "{\"holder\": \"" << n << "\"}";
			// The rename swaps in a complete file each time, so a reader never meets a
			// half-written one.
			if(std::rename(temp.c_str(), path.c_str()) != 0)
				::_exit(1);
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		::_exit(0);
	}
	::close(locked[1]);
	char mark = 0;
	// If the child gave up before writing its byte, the pipe is at its end and read gives 0, so
	// the test fails here instead of hanging.
	ASSERT_EQ(::read(locked[0], &mark, 1), 1);
	::close(locked[0]);

	// No patience is set here, so the store's own must outlast the three seconds of the holder.
	EXPECT_TRUE(store().setStringForKey("mine", "kept")) << "the other program was busy, not stuck";
	int status = 0;
	ASSERT_EQ(::waitpid(holder, &status, 0), holder);
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
	restart();
	EXPECT_EQ(store().getStringForKey("mine"), "kept");
	EXPECT_TRUE(store().hasKey("holder")) << "and what the other saved stays";
}

TEST_F(UserDefaultTest, AFileLockedForLongIsReportedAndTheValueSavedLater)
{
	// This save also creates the lock file, which is opened below without O_CREAT.
	ASSERT_TRUE(store().setStringForKey("k", "old"));
	// Another program that holds the lock and never lets go.
	int holder = ::open((path + ".lock").c_str(), O_RDWR | O_CLOEXEC);
	ASSERT_GE(holder, 0);
	// flock belongs to the open file and not to the process, so a second open in this same process
	// shuts the store out as another program would.
	ASSERT_EQ(::flock(holder, LOCK_EX), 0);
	eng::LogCapture log;
	// Short enough to keep the test quick, and the lower bound for the measured wait.
	store().setLockPatience(std::chrono::milliseconds(300));
	const auto asked = std::chrono::steady_clock::now();
	EXPECT_FALSE(store().setStringForKey("k", "new"));
	EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(300)) << "it waited its patience";
	EXPECT_TRUE(log.contains("locked by another program"));
	::close(holder);
	// Closing the holder's descriptor released the lock, so the pending value can now reach the
	// file.
	EXPECT_TRUE(store().flush()) << "the value waited in memory";
	restart();
	EXPECT_EQ(store().getStringForKey("k"), "new");
}

TEST_F(UserDefaultTest, ACorruptFileIsLoggedAndReplacedByTheNextWrite)
{
	std::ofstream(path, std::ios::binary) << "not a settings file";
	eng::LogCapture log;
	restart();
	// No key has been asked for yet, so the file is already read while the path is being set.
	EXPECT_TRUE(log.contains(path));
	EXPECT_EQ(store().getStringForKey("loginusername"), "");
	ASSERT_TRUE(store().setIntegerForKey("n", 3));
	restart();
	EXPECT_EQ(store().getIntegerForKey("n"), 3);
}

TEST_F(UserDefaultTest, AFailedWriteKeepsTheOldFileAndReportsFailure)
{
	ASSERT_TRUE(store().setStringForKey("k", "old"));
	// A link planted at the lock's name is not followed, so nothing is written.
	ASSERT_EQ(::unlink((path + ".lock").c_str()), 0);
	// The link's target does not exist, so following it would create "elsewhere", which the lstat
	// below rules out.
	ASSERT_EQ(::symlink(folder.file("elsewhere").c_str(), (path + ".lock").c_str()), 0);
	eng::LogCapture log;
	EXPECT_FALSE(store().setStringForKey("k", "new"));
	EXPECT_TRUE(log.contains(path));
	EXPECT_EQ(store().getStringForKey("k"), "new") << "kept in memory";
	struct stat info;
	EXPECT_NE(::lstat(folder.file("elsewhere").c_str(), &info), 0);
	// Drops the unsaved value from memory, so the next read shows what the file still holds.
	restart();
	EXPECT_EQ(store().getStringForKey("k"), "old");
}

TEST_F(UserDefaultTest, TypesReadAcross)
{
	store().setIntegerForKey("n", 12);
	store().setBoolForKey("b", true);
	store().setStringForKey("s", "12abc");
	EXPECT_EQ(store().getStringForKey("n"), "12");
	EXPECT_EQ(store().getIntegerForKey("b"), 1);
	// The conversions are not symmetric: true reads as the integer 1, but the integer 12 does not
	// read as true.
	EXPECT_FALSE(store().getBoolForKey("n"));
	// Leading digits count and the rest is dropped, so "12abc" gives 12.
	EXPECT_EQ(store().getIntegerForKey("s"), 12);
	// Above 2147483647, the largest 32-bit int; it must neither wrap round nor stop at the limit.
	store().setStringForKey("big", "99999999999");
	EXPECT_EQ(store().getIntegerForKey("big"), 0) << "out of range reads as absent";
}

} // namespace
