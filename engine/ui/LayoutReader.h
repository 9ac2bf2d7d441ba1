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
	// The file is found through FileUtils.
	static RefPtr<Widget> loadFromFile(const std::string &file);
	// `source` names the text in log lines.
	static RefPtr<Widget> loadFromString(const std::string &text, const std::string &source);
};

} // namespace eng
