#pragma once

#include "engine/platform/FileUtils.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A scratch resource root for image and sheet tests: files written into it
// are found by name until it goes, then the previous roots come back.
class ResourceDir
{
public:
	ResourceDir()
	{
		std::string pattern = (std::filesystem::temp_directory_path() / "engine-res-XXXXXX").string();
		std::vector<char> buffer(pattern.begin(), pattern.end());
		buffer.push_back('\0');
		root = mkdtemp(buffer.data());
		previous = eng::FileUtils::getInstance().getSearchRoots();
		eng::FileUtils::getInstance().setSearchRoots({root});
	}
	~ResourceDir()
	{
		eng::FileUtils::getInstance().setSearchRoots(previous);
		std::error_code ignored;
		std::filesystem::remove_all(root, ignored);
	}
	ResourceDir(const ResourceDir &) = delete;
	ResourceDir &operator=(const ResourceDir &) = delete;

	void write(const std::string &name, const std::string &bytes) const
	{
		std::filesystem::path path = std::filesystem::path(root) / name;
		std::filesystem::create_directories(path.parent_path());
		std::ofstream(path, std::ios::binary) << bytes;
	}
	// Just the signature and the header chunk: all the engine reads.
	void writePng(const std::string &name, uint32_t width, uint32_t height) const
	{
		std::string bytes("\x89PNG\r\n\x1a\n", 8);
		bytes += std::string("\0\0\0\x0dIHDR", 8);
		for(uint32_t v : {width, height})
			for(int shift = 24; shift >= 0; shift -= 8)
				bytes.push_back(static_cast<char>((v >> shift) & 0xff));
		bytes += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
		write(name, bytes);
	}

private:
	std::string root;
	std::vector<std::string> previous;
};
