#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Texture.h"

#include <string>

namespace eng {

// A named rectangle of a texture (one picture of a sprite sheet). Retains
// its texture, which may be absent when the sheet's image is missing.
class SpriteFrame : public Ref
{
public:
	static RefPtr<SpriteFrame> create(Texture *texture, const Rect &rect);
	static RefPtr<SpriteFrame> create(const std::string &name, Texture *texture, const Rect &rect, bool rotated,
		const Vec2 &offset, const Size &originalSize);
	SpriteFrame(const std::string &name, Texture *texture, const Rect &rect, bool rotated, const Vec2 &offset,
		const Size &originalSize);

	const std::string &getName() const { return name; }
	Texture *getTexture() const { return texture; }
	const Rect &getRect() const { return rect; }
	bool isRotated() const { return rotated; }
	const Vec2 &getOffset() const { return offset; }
	// Size of the picture before the sheet trimmed it.
	const Size &getOriginalSize() const { return originalSize; }

private:
	std::string name;
	RefPtr<Texture> texture;
	Rect rect;
	bool rotated;
	Vec2 offset;
	Size originalSize;
};

} // namespace eng
