#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Texture.h"

#include <map>
#include <string>

namespace eng {

// Textures by resource name, loaded once. The cache retains what it holds;
// sprites retain the textures they show, so emptying the cache never pulls a
// texture from under a sprite.
class TextureCache
{
public:
	static TextureCache &getInstance();

	// The cached texture, loaded on the first call; null when the file is missing.
	Texture *addImage(const std::string &name);
	Texture *textureForKey(const std::string &name) const;
	void removeTexture(Texture *texture);
	void removeAllTextures();
	size_t size() const { return textures.size(); }

private:
	TextureCache() = default;

	std::map<std::string, RefPtr<Texture>> textures;
};

} // namespace eng
