/*
 * Tests how file names are resolved against an ordered list of search roots and how the bytes are
 * read back. Each test builds its own folders under /tmp, points the FileUtils singleton at them
 * and lets a guard put the former roots back at the end.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string makeTempDir()
{
	// A writable array is needed because mkdtemp replaces the X characters in place.
	char pattern[] = "/tmp/fileutils-XXXXXX";
	return ::mkdtemp(pattern);
}

void writeFile(const std::string &path, const std::string &bytes)
{
	// The unnamed stream closes at the end of the statement, so the bytes are on file before a
	// caller reads them.
	std::ofstream(path, std::ios::binary) << bytes;
}

// Restores the process-wide roots so suites do not leak into each other.
struct RootsGuard
{
	// Copied on construction, so a guard must be declared before the test sets its own roots.
	std::vector<std::string> saved = eng::FileUtils::getInstance().getSearchRoots();
	~RootsGuard() { eng::FileUtils::getInstance().setSearchRoots(saved); }
};
}

TEST(FileUtils, SearchesRootsInOrderAndReadsBytes)
{
	RootsGuard guard;
	std::string first = makeTempDir(), second = makeTempDir();
	// The explicit length keeps all three bytes; without it the string would end at the zero byte
	// as "x".
	writeFile(second + "/a.txt", std::string("x\0y", 3));
	writeFile(first + "/b.txt", "first");
	writeFile(second + "/b.txt", "second");
	eng::FileUtils &files = eng::FileUtils::getInstance();
	files.setSearchRoots({first, second});

	EXPECT_EQ(files.getFileData("a.txt"), std::string("x\0y", 3));
	EXPECT_EQ(files.getFileData("b.txt"), "first");
	EXPECT_EQ(files.fullPathForFilename("missing.xml"), first + "/missing.xml");
	EXPECT_FALSE(files.isFileExist("missing.xml"));
	EXPECT_EQ(files.getFileData("missing.xml"), "");
	EXPECT_EQ(files.getFileData(second + "/b.txt"), "second");
}

TEST(FileUtils, AFullPathFromARelativeRootReadsTheFile)
{
	RootsGuard guard;
	std::string dir = makeTempDir();
	::mkdir((dir + "/res").c_str(), 0700);
	::mkdir((dir + "/res/config").c_str(), 0700);
	writeFile(dir + "/res/config/t.xml", "<root/>");
	char saved[4096];
	ASSERT_NE(::getcwd(saved, sizeof(saved)), nullptr);
	ASSERT_EQ(::chdir(dir.c_str()), 0);
	eng::FileUtils &files = eng::FileUtils::getInstance();
	files.setSearchRoots({"res"});
	// The table loader resolves the name, then reads what it resolved.
	std::string full = files.fullPathForFilename("config/t.xml");
	// The resolved path goes back in as a name and must not have the root put before it again.
	std::string bytes = files.getFileData(full);
	ASSERT_EQ(::chdir(saved), 0);
	EXPECT_EQ(full, dir + "/res/config/t.xml");
	EXPECT_EQ(bytes, "<root/>");
}
