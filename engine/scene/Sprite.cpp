/*
 * Fills an empty sprite from a texture, a sheet frame or a name looked up in the texture and frame
 * caches. The create functions go through the setters, which change texture, rectangle, frame and
 * content size together. A plain texture therefore leaves no frame behind, and a frame brings its
 * own texture with it.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace eng {

RefPtr<Sprite> Sprite::create()
{
	return make<Sprite>();
}

RefPtr<Sprite> Sprite::create(const std::string &file)
{
	RefPtr<Sprite> sprite = create();
	Texture *texture = TextureCache::getInstance().addImage(file);
	if(!texture)
		log("Sprite: image %s not found; the sprite stays empty", file.c_str());
	sprite->setTexture(texture);
	return sprite;
}

RefPtr<Sprite> Sprite::create(const std::string &file, const Rect &rect)
{
	RefPtr<Sprite> sprite = create(file);
	// Without a texture the rectangle is ignored, so the sprite keeps size zero.
	if(sprite->getTexture())
		sprite->setTextureRect(rect);
	return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture *texture)
{
	RefPtr<Sprite> sprite = create();
	sprite->setTexture(texture);
	return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame *frame)
{
	RefPtr<Sprite> sprite = create();
	sprite->setDisplayFrame(frame);
	return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string &name)
{
	RefPtr<Sprite> sprite = create();
	if(!sprite->setDisplayFrameWithName(name))
		log("Sprite: sprite frame %s not found; the sprite stays empty", name.c_str());
	return sprite;
}

Sprite::Sprite()
{
	setAnchorPoint(Vec2(0.5f, 0.5f));
}

void Sprite::setTexture(Texture *value)
{
	texture = value;
	// A frame kept here would make getDisplayFrameName report a picture that is no longer shown.
	frame.reset();
	setTextureRect(value ? Rect(Vec2(), value->getContentSize()) : Rect());
}

std::string Sprite::getTextureName() const
{
	return texture ? texture->getName() : std::string();
}

void Sprite::setTextureRect(const Rect &rect)
{
	textureRect = rect;
	setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame *value)
{
	if(!value)
		return;
	frame = value;
	texture = value->getTexture();
	textureRect = value->getRect();
	// The content size is the untrimmed one: a 30x20 rectangle cut from a 40x40 picture lays out
	// as 40x40, where setTextureRect would give 30x20.
	setContentSize(value->getOriginalSize());
}

bool Sprite::setDisplayFrameWithName(const std::string &name)
{
	SpriteFrame *found = SpriteFrameCache::getInstance().spriteFrameByName(name);
	if(!found)
		return false;
	setDisplayFrame(found);
	return true;
}

std::string Sprite::getDisplayFrameName() const
{
	return frame ? frame->getName() : std::string();
}

} // namespace eng
