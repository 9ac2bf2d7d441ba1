#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/numeric.h"

#include <optional>
#include <string>

namespace eng {

// An image known by its resource name and pixel size. Nothing is decoded:
// the size comes from the PNG header, so layout works without drawing.
class Texture : public Ref
{
public:
	// Null when the file is missing. A file that is not a PNG gives a
	// texture of size zero.
	static RefPtr<Texture> loadFromFile(const std::string &name);
	Texture(const std::string &name, const Size &pixelSize);

	const std::string &getName() const { return name; }
	Size getContentSize() const { return size; }
	// A header may state any 32-bit size; past int's range reads as its top.
	int getPixelsWide() const { return clampedCast<int>(size.width); }
	int getPixelsHigh() const { return clampedCast<int>(size.height); }

	// Width and height from a PNG signature and IHDR chunk; none when the
	// bytes are not a PNG.
	static std::optional<Size> readPngSize(const std::string &bytes);

private:
	std::string name;
	Size size;
};

} // namespace eng
