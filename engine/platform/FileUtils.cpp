/*
 * Resolves resource names to paths and reads the files behind them. Existence checks and reads
 * both go through fullPathForFilename, so they follow the same root order. A lookup works on a
 * copy of the roots, which keeps disk access outside the lock; a change of roots meanwhile shows
 * only in later lookups.
 */
#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {
bool isRegularFile(const std::string &path)
{
	struct stat info;
	return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Roots "/res" and "/res/" both give "/res/a.png"; an empty root leaves the name relative to the
// working directory.
std::string joinPath(const std::string &root, const std::string &name)
{
	if(root.empty())
		return name;
	if(root.back() == '/')
		return root + name;
	return root + "/" + name;
}
}

FileUtils &FileUtils::getInstance()
{
	static FileUtils instance;
	return instance;
}

void FileUtils::setSearchRoots(std::vector<std::string> newRoots)
{
	// Relative roots are fixed against the working directory now, so a full
	// path handed back to us later is not searched under the roots again.
	for(std::string &root : newRoots)
		if(!root.empty() && root.front() != '/')
		{
			// With a null buffer getcwd allocates the result with malloc, so it must go back
			// through free. If it fails, the root stays relative.
			std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
			if(cwd)
				root = joinPath(cwd.get(), root);
		}
	std::lock_guard<std::mutex> lock(mutex);
	roots = std::move(newRoots);
}

std::vector<std::string> FileUtils::getSearchRoots() const
{
	std::lock_guard<std::mutex> lock(mutex);
	return roots;
}

std::string FileUtils::fullPathForFilename(const std::string &name) const
{
	if(name.empty() || name.front() == '/')
		return name;
	std::vector<std::string> searched = getSearchRoots();
	for(const std::string &root : searched)
	{
		std::string path = joinPath(root, name);
		if(isRegularFile(path))
			return path;
	}
	return searched.empty() ? name : joinPath(searched.front(), name);
}

bool FileUtils::isFileExist(const std::string &name) const
{
	return isRegularFile(fullPathForFilename(name));
}

std::string FileUtils::getFileData(const std::string &name) const
{
	// Opening at the end lets tellg report the size.
	std::ifstream in(fullPathForFilename(name), std::ios::binary | std::ios::ate);
	if(!in)
		return {};
	// One read of the known size: the table loader reads megabytes at start-up.
	std::streamoff size = in.tellg();
	if(size > 0 && in.seekg(0))
	{
		std::string bytes(static_cast<size_t>(size), '\0');
		if(in.read(&bytes[0], size))
			return bytes;
		return {};
	}
	// Reached when no positive size was reported or the seek failed. The error flags must be
	// cleared first, or the seek and the read would do nothing; the content is then read until it
	// ends.
	in.clear();
	in.seekg(0);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace eng
