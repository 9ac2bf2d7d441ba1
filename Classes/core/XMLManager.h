#pragma once

#include <memory>
#include <string>

namespace tinyxml2 {
class XMLDocument;
}

// Turns a folder and a file name into a parsed XML document. Each table loader
// makes one as a local object; the document lives as long as the manager.
// Safe on any thread: it only reads through the engine's file utilities.
class XMLManager
{
public:
	XMLManager();
	~XMLManager();
	XMLManager(const XMLManager &) = delete;
	XMLManager &operator=(const XMLManager &) = delete;

	// Reads folder/file and parses it. Null when the file is missing, empty or
	// not well-formed; the cause goes to the log with the resolved path.
	tinyxml2::XMLDocument *Init(const char *fileName, const char *folderName);

	const std::string &GetPath() const { return path; }

private:
	std::unique_ptr<tinyxml2::XMLDocument> document;
	std::string path;
};
