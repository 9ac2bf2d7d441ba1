/*
 * Loads each image through Texture on first request and hands out raw pointers that the map keeps
 * alive; callers retain what they need beyond that.
 */
#include "engine/scene/TextureCache.h"

namespace eng {

TextureCache &TextureCache::getInstance()
{
	static TextureCache cache;
	return cache;
}

Texture *TextureCache::addImage(const std::string &name)
{
	auto it = textures.find(name);
	if(it != textures.end())
		return it->second;
	RefPtr<Texture> texture = Texture::loadFromFile(name);
	// A failure is not remembered, so a later call tries the file again.
	if(!texture)
		return nullptr;
	textures.emplace(name, texture);
	return texture;
}

Texture *TextureCache::textureForKey(const std::string &name) const
{
	auto it = textures.find(name);
	return it != textures.end() ? it->second.get() : nullptr;
}

void TextureCache::removeTexture(Texture *texture)
{
	for(auto it = textures.begin(); it != textures.end(); ++it)
		if(it->second == texture)
		{
			textures.erase(it);
			return;
		}
}

void TextureCache::removeAllTextures()
{
	// Textures are released only after the map is empty.
	std::map<std::string, RefPtr<Texture>> old;
	old.swap(textures);
}

} // namespace eng
