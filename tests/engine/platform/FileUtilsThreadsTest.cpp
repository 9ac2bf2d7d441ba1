#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <stdlib.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// The table loader reads resources on its own thread while the main thread
// reads others and may change the roots; every read must see whole files.
TEST(FileUtilsThreads, TwoThreadsReadWholeFilesAtOnce)
{
	char pattern[] = "/tmp/filethreads-XXXXXX";
	std::string root = ::mkdtemp(pattern);
	const int fileCount = 20;
	std::vector<std::string> contents;
	for(int i = 0; i < fileCount; ++i)
	{
		std::string bytes(1000 + i * 97, static_cast<char>('a' + i));
		bytes[i] = '\0';
		std::ofstream(root + "/table" + std::to_string(i) + ".xml", std::ios::binary) << bytes;
		contents.push_back(bytes);
	}
	eng::FileUtils &files = eng::FileUtils::getInstance();
	std::vector<std::string> saved = files.getSearchRoots();
	files.setSearchRoots({root});

	std::atomic<int> wrong{0};
	auto reader = [&](int offset) {
		for(int round = 0; round < 30; ++round)
			for(int i = 0; i < fileCount; ++i)
			{
				int index = (i + offset) % fileCount;
				if(files.getFileData("table" + std::to_string(index) + ".xml") != contents[index])
					++wrong;
			}
	};
	std::thread loader(reader, 7);
	// Meanwhile the main thread reads too, and sets the same roots again.
	for(int round = 0; round < 10; ++round)
	{
		files.setSearchRoots({root, root + "/missing"});
		reader(0);
	}
	loader.join();
	EXPECT_EQ(wrong.load(), 0);
	files.setSearchRoots(saved);
}

} // namespace
