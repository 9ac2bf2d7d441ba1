#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

#include <string>

namespace eng {

// Builds widget trees from layout files, in the JSON format described in
// engine/ui/LayoutFormat.md. Files ending in .json and .ExportJson are read
// alike. A missing or malformed file gives no widget and one log line naming
// the file; keys the reader does not know are logged and skipped.
class LayoutReader
{
public:
	// Levels of widgets a file may nest, the root counted: deeper is refused,
	// as every walk of a widget tree recurses.
	static constexpr int kMaxDepth = 32;

	// The file is found through FileUtils.
	static RefPtr<Widget> loadFromFile(const std::string &file);
	// `source` names the text in log lines.
	static RefPtr<Widget> loadFromString(const std::string &text, const std::string &source);
	// The root as T: null, with a log line, when loading fails or the root is
	// another kind (as when a screen needs a layout at the root).
	template <class T>
	static RefPtr<T> loadFromFileAs(const std::string &file);

private:
	static void logWrongRoot(const std::string &file, const Widget &root);
};

template <class T>
RefPtr<T> LayoutReader::loadFromFileAs(const std::string &file)
{
	RefPtr<Widget> root = loadFromFile(file);
	if(!root)
		return nullptr;
	if(T *typed = dynamic_cast<T *>(root.get()))
		return RefPtr<T>(typed);
	logWrongRoot(file, *root);
	return nullptr;
}

} // namespace eng
