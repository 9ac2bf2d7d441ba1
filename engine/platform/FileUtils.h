#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace eng {

// Finds resource files under configurable roots and reads them whole.
// Safe to call from several threads at once (the table loader reads files
// while the main thread does).
class FileUtils
{
public:
	static FileUtils &getInstance();

	// Roots are searched in order; a name that is already an absolute path is
	// used as it is.
	void setSearchRoots(std::vector<std::string> roots);
	std::vector<std::string> getSearchRoots() const;

	// The full path of a resource: under the first root that has it, else
	// under the first root (so callers can still name the file in a log line).
	std::string fullPathForFilename(const std::string &name) const;
	bool isFileExist(const std::string &name) const;

	// The whole file as bytes; empty when it is missing or unreadable.
	std::string getFileData(const std::string &name) const;

private:
	FileUtils() = default;

	mutable std::mutex mutex;
	std::vector<std::string> roots;
};

} // namespace eng
