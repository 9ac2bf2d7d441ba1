/*
 * Builds reference-counted frames; the short create makes an unnamed, unrotated one whose original
 * size is the rectangle's own, as if nothing had been trimmed.
 */
#include "engine/scene/SpriteFrame.h"

namespace eng {

RefPtr<SpriteFrame> SpriteFrame::create(Texture *texture, const Rect &rect)
{
	return create("", texture, rect, false, Vec2(), rect.size);
}

RefPtr<SpriteFrame> SpriteFrame::create(const std::string &name, Texture *texture, const Rect &rect, bool rotated,
	const Vec2 &offset, const Size &originalSize)
{
	auto *frame = new SpriteFrame(name, texture, rect, rotated, offset, originalSize);
	// The autorelease pool takes over the reference from new, while the returned RefPtr holds its
	// own.
	frame->autorelease();
	return RefPtr<SpriteFrame>(frame);
}

SpriteFrame::SpriteFrame(const std::string &name, Texture *texture, const Rect &rect, bool rotated, const Vec2 &offset,
	const Size &originalSize)
	: name(name), texture(texture), rect(rect), rotated(rotated), offset(offset), originalSize(originalSize)
{
}

} // namespace eng
