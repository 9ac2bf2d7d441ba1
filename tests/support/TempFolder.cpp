/*
 * Creates the folder with mkdtemp and deletes it through std::filesystem.
 */
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <vector>

TempFolder::TempFolder(const std::string &prefix)
{
	std::string pattern = "/tmp/" + prefix + "-XXXXXX";
	// mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
	std::vector<char> buffer(pattern.begin(), pattern.end());
	buffer.push_back('\0');
	if(::mkdtemp(buffer.data()))
		root = buffer.data();
}

TempFolder::~TempFolder()
{
	// Taking the error code keeps a failed removal from throwing out of the destructor.
	std::error_code ignored;
	if(!root.empty())
		std::filesystem::remove_all(root, ignored);
}

bool TempFolder::write(const std::string &name, const std::string &bytes) const
{
	std::filesystem::path target = file(name);
	std::error_code error;
	std::filesystem::create_directories(target.parent_path(), error);
	std::ofstream out(target, std::ios::binary);
	out << bytes;
	return static_cast<bool>(out);
}
