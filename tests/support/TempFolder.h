#pragma once

#include <string>

// A fresh folder under /tmp for one test, removed with everything in it when
// the object goes.
class TempFolder
{
public:
	explicit TempFolder(const std::string &prefix = "test");
	~TempFolder();
	TempFolder(const TempFolder &) = delete;
	TempFolder &operator=(const TempFolder &) = delete;

	const std::string &path() const { return root; }
	// The path of `name` inside the folder.
	std::string file(const std::string &name) const { return root + "/" + name; }
	// Writes `bytes` to `name`, making its folders; false on failure.
	bool write(const std::string &name, const std::string &bytes) const;

private:
	std::string root;
};
