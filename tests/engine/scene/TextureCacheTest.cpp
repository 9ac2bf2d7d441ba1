/*
 * Checks how the texture cache loads images by path, how it shares and drops them, and how picture
 * sizes are read from PNG header bytes. The cache is a singleton, so the entry counts expected
 * here rely on each test starting with it empty.
 */
#include "engine/scene/TextureCache.h"

#include "engine/scene/Sprite.h"
#include "tests/engine/scene/DirectorFixture.h"
#include "tests/engine/scene/ResourceDir.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class TextureCacheTest : public DirectorFixture
{
protected:
	ResourceDir resources;
	eng::TextureCache &cache = eng::TextureCache::getInstance();
};

} // namespace

TEST_F(TextureCacheTest, ImageSizesComeFromThePngHeader)
{
	resources.writePng("ui/bar.png", 301, 17);
	resources.write("ui/not-a-png.png", "GIF89a and then some more bytes");
	eng::Texture *bar = cache.addImage("ui/bar.png");
	ASSERT_NE(bar, nullptr);
	EXPECT_EQ(bar->getContentSize(), eng::Size(301, 17));
	EXPECT_EQ(cache.addImage("ui/bar.png"), bar) << "loaded once";
	ASSERT_NE(cache.addImage("ui/not-a-png.png"), nullptr);
	// A file that exists but is no PNG still gets a cached texture, of zero size. It and bar.png
	// make the two entries counted below; the missing file adds none.
	EXPECT_EQ(cache.addImage("ui/not-a-png.png")->getContentSize(), eng::Size());
	EXPECT_EQ(cache.addImage("ui/missing.png"), nullptr);
	EXPECT_EQ(cache.size(), 2u);
}

TEST_F(TextureCacheTest, RemoveAllKeepsTexturesThatSpritesUse)
{
	resources.writePng("a.png", 8, 8);
	resources.writePng("b.png", 4, 4);
	eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create("a.png");
	cache.addImage("b.png");
	cache.removeAllTextures();
	EXPECT_EQ(cache.size(), 0u);
	ASSERT_NE(sprite->getTexture(), nullptr);
	EXPECT_EQ(sprite->getTexture()->getContentSize(), eng::Size(8, 8));
	EXPECT_EQ(sprite->getTextureName(), "a.png");
}

TEST(TexturePng, RejectsShortOrForeignHeaders)
{
	EXPECT_FALSE(eng::Texture::readPngSize("").has_value());
	// The explicit length keeps the zero bytes that would otherwise end the string. These 18 bytes
	// stop two bytes into the width.
	EXPECT_FALSE(eng::Texture::readPngSize(std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0", 18)).has_value());
	// 24 bytes would be long enough to hold both sizes, so here the content is what gets refused.
	EXPECT_FALSE(eng::Texture::readPngSize(std::string(24, 'x')).has_value());
}

TEST_F(TextureCacheTest, AHeaderStatingAHugeSizeReadsAsTheLargestInt)
{
	resources.writePng("huge.png", 0xFFFFFFFFu, 7);
	eng::Texture *huge = cache.addImage("huge.png");
	ASSERT_NE(huge, nullptr);
	EXPECT_EQ(huge->getPixelsWide(), INT32_MAX);
	EXPECT_EQ(huge->getPixelsHigh(), 7);
}
