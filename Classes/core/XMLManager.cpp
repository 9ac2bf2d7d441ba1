/*
 * Resolves a file through the engine, reads it whole and parses it into a document that this
 * object owns.
 */
#include "Classes/core/XMLManager.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <tinyxml2.h>

XMLManager::XMLManager() = default;

XMLManager::~XMLManager() = default;

tinyxml2::XMLDocument *XMLManager::Init(const char *fileName, const char *folderName)
{
	eng::FileUtils &files = eng::FileUtils::getInstance();
	path = files.fullPathForFilename(std::string(folderName) + "/" + fileName);
	// The document keeps its own copy of the text; the bytes go when we return.
	std::string bytes = files.getFileData(path);

	document = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
	tinyxml2::XMLError result = document->Parse(bytes.data(), bytes.size());
	// The caller borrows this pointer: another Init() replaces the document and frees the one
	// returned before.
	if(result == tinyxml2::XML_SUCCESS)
		return document.get();
	eng::log("load xml faild xmlfile = %s errcode = %d", path.c_str(), static_cast<int>(result));
	return nullptr;
}
