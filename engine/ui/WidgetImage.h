#pragma once

#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

#include <string>

namespace eng {

// An image a widget shows: a file path or a sprite-frame name, and whether it
// is drawn nine-sliced with the given cap insets (then stretched to the size).
struct WidgetImage
{
	std::string path;
	TextureSource source = TextureSource::file;
	bool nineSlice = false;
	Rect capInsets;

	bool empty() const { return path.empty(); }
	// The picture's own size: from the PNG header of a file (through the
	// texture cache) or from the frame's untrimmed size; zero when unknown.
	Size naturalSize() const;
	void set(const std::string &newPath, TextureSource newSource)
	{
		path = newPath;
		source = newSource;
	}
};

} // namespace eng
