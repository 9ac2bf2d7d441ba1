#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

using eng::UserDefault;

class UserDefaultTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		path = folder.file("UserDefault.json");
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
	static std::string readFile(const std::string &name)
	{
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
	std::string before = readFile(path);
	// A crash after the temporary file was begun but before the rename.
	std::ofstream(path + ".tmp", std::ios::binary) << "{\"loginusername\": \"bo";
	restart();
	EXPECT_EQ(store().getStringForKey("loginusername"), "alice");
	EXPECT_EQ(readFile(path), before);

	// The next write replaces the leftover and the file.
	ASSERT_TRUE(store().setStringForKey("loginusername", "bob"));
	restart();
	EXPECT_EQ(store().getStringForKey("loginusername"), "bob");
	struct stat info;
	EXPECT_NE(::stat((path + ".tmp").c_str(), &info), 0);
}

TEST_F(UserDefaultTest, ACorruptFileIsLoggedAndReplacedByTheNextWrite)
{
	std::ofstream(path, std::ios::binary) << "not a settings file";
	eng::LogCapture log;
	restart();
	EXPECT_TRUE(log.contains(path));
	EXPECT_EQ(store().getStringForKey("loginusername"), "");
	ASSERT_TRUE(store().setIntegerForKey("n", 3));
	restart();
	EXPECT_EQ(store().getIntegerForKey("n"), 3);
}

TEST_F(UserDefaultTest, AFailedWriteKeepsTheOldFileAndReportsFailure)
{
	ASSERT_TRUE(store().setStringForKey("k", "old"));
	// The temporary file cannot be created where a folder of its name stands.
	ASSERT_EQ(::mkdir((path + ".tmp").c_str(), 0755), 0);
	eng::LogCapture log;
	EXPECT_FALSE(store().setStringForKey("k", "new"));
	EXPECT_EQ(store().getStringForKey("k"), "new") << "kept in memory";
	::rmdir((path + ".tmp").c_str());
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
	EXPECT_FALSE(store().getBoolForKey("n"));
	EXPECT_EQ(store().getIntegerForKey("s"), 12);
	store().setStringForKey("big", "99999999999");
	EXPECT_EQ(store().getIntegerForKey("big"), 0) << "out of range reads as absent";
}

} // namespace
