#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"

#include <string>

namespace eng {

// Shows a texture, or a rectangle of one (a sprite frame). A missing image
// or frame gives an empty sprite (no texture, size zero) and a log line,
// never a failure. Retains its texture and its displayed frame.
class Sprite : public Node
{
public:
	static RefPtr<Sprite> create();
	static RefPtr<Sprite> create(const std::string &file);
	static RefPtr<Sprite> create(const std::string &file, const Rect &rect);
	static RefPtr<Sprite> createWithTexture(Texture *texture);
	static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame *frame);
	static RefPtr<Sprite> createWithSpriteFrameName(const std::string &name);

	// The whole texture (null clears it); the content size follows.
	void setTexture(Texture *texture);
	Texture *getTexture() const { return texture; }
	// Resource name of the texture, empty when there is none.
	std::string getTextureName() const;
	void setTextureRect(const Rect &rect);
	const Rect &getTextureRect() const { return textureRect; }

	// Shows a frame (null leaves the sprite as it is).
	void setDisplayFrame(SpriteFrame *frame);
	// From the sprite-frame cache; false (and unchanged) when the name is missing.
	bool setDisplayFrameWithName(const std::string &name);
	SpriteFrame *getDisplayFrame() const { return frame; }
	bool isFrameDisplayed(const SpriteFrame *f) const { return f && frame == f; }
	// Name of the frame shown, empty when it shows a plain texture.
	std::string getDisplayFrameName() const;

	void setFlipX(bool flip) { flipX = flip; }
	void setFlipY(bool flip) { flipY = flip; }
	bool isFlipX() const { return flipX; }
	bool isFlipY() const { return flipY; }

	Sprite();

private:
	RefPtr<Texture> texture;
	RefPtr<SpriteFrame> frame;
	Rect textureRect;
	bool flipX = false;
	bool flipY = false;
};

} // namespace eng
