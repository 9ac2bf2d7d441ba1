/*
 * Loads sprite sheets from a scratch folder into the shared frame cache and checks the frames,
 * their lifetime and the messages for bad input. A sheet is read once and looked up by frame name;
 * removing it takes its frames out of the cache and lets the file be read again. Sprites keep
 * showing frames they already have.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/DirectorFixture.h"
#include "tests/engine/scene/ResourceDir.h"

#include <gtest/gtest.h>

namespace {

class SpriteFrameCacheTest : public DirectorFixture
{
protected:
	ResourceDir resources;
	// Refers to the shared instance, so the sizes checked below cover everything loaded into it,
	// not just one sheet.
	eng::SpriteFrameCache &cache = eng::SpriteFrameCache::getInstance();
};

// The two frames use different layouts: the first packs its rectangle into one string and adds an
// offset, a rotation flag and a source size, the second gives four separate numbers. The metadata
// names the image without a folder.
const char *kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>frames</key>
	<dict>
		<key>hit_1001_1.png</key>
		<dict>
			<key>frame</key><string>{{2,4},{60,40}}</string>
			<key>offset</key><string>{1,-1}</string>
			<key>rotated</key><true/>
			<key>sourceSize</key><string>{64,44}</string>
		</dict>
		<key>hit_1001_2.png</key>
		<dict>
			<key>x</key><integer>70</integer>
			<key>y</key><integer>0</integer>
			<key>width</key><integer>30</integer>
			<key>height</key><real>20.5</real>
		</dict>
	</dict>
	<key>metadata</key>
	<dict>
		<key>format</key><integer>2</integer>
		<key>textureFileName</key><string>skill_1001.png</string>
	</dict>
</dict>
</plist>
)";

} // namespace

TEST_F(SpriteFrameCacheTest, LoadsNamedRectanglesOfASheet)
{
	resources.write("skill/skill_1001.plist", kSheet);
	resources.writePng("skill/skill_1001.png", 128, 64);
	ASSERT_TRUE(cache.addSpriteFramesWithFile("skill/skill_1001.plist"));
	eng::SpriteFrame *first = cache.spriteFrameByName("hit_1001_1.png");
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->getRect(), eng::Rect(2, 4, 60, 40));
	EXPECT_TRUE(first->isRotated());
	EXPECT_EQ(first->getOffset(), eng::Vec2(1, -1));
	EXPECT_EQ(first->getOriginalSize(), eng::Size(64, 44));
	ASSERT_NE(first->getTexture(), nullptr);
	// The image name in the sheet is taken relative to the sheet's own folder, so "skill/" is put
	// before it.
	EXPECT_EQ(first->getTexture()->getName(), "skill/skill_1001.png");
	eng::SpriteFrame *second = cache.spriteFrameByName("hit_1001_2.png");
	ASSERT_NE(second, nullptr);
	// The height is a real number in the sheet and keeps its fraction.
	EXPECT_EQ(second->getRect(), eng::Rect(70, 0, 30, 20.5f));
	EXPECT_EQ(cache.spriteFrameByName("hit_1001_3.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovingASheetLeavesSpritesShowingTheirFrames)
{
	resources.write("s.plist", kSheet);
	// No image is written in this test; the sheet loads all the same, as its frames come from the
	// plist alone.
	ASSERT_TRUE(cache.addSpriteFramesWithFile("s.plist"));
	eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName("hit_1001_1.png");
	cache.removeSpriteFramesFromFile("s.plist");
	// The name is gone from the cache, but the sprite still has its frame.
	EXPECT_EQ(cache.spriteFrameByName("hit_1001_1.png"), nullptr);
	EXPECT_EQ(sprite->getDisplayFrameName(), "hit_1001_1.png");
	// The size is the source size of 64 x 44, not the 60 x 40 rectangle in the image.
	EXPECT_EQ(sprite->getContentSize(), eng::Size(64, 44));
}

TEST_F(SpriteFrameCacheTest, ALoadedSheetIsNotReadAgainUntilRemoved)
{
	resources.write("s.plist", kSheet);
	ASSERT_TRUE(cache.addSpriteFramesWithFile("s.plist"));
	eng::SpriteFrame *first = cache.spriteFrameByName("hit_1001_1.png");
	// A second load keeps the frames the first made, whatever the file says now.
	resources.write("s.plist", "not a sheet");
	{
		eng::LogCapture capture;
		EXPECT_TRUE(cache.addSpriteFramesWithFile("s.plist"));
		EXPECT_TRUE(capture.lines().empty());
	}
	// The same pointer, not just an equal frame: the second load made nothing new, and it logged
	// nothing though the file no longer holds a sheet.
	EXPECT_EQ(cache.spriteFrameByName("hit_1001_1.png"), first);
	EXPECT_EQ(cache.size(), 2u);
	// Once removed, the sheet is read afresh.
	cache.removeSpriteFramesFromFile("s.plist");
	EXPECT_EQ(cache.size(), 0u);
	eng::LogCapture capture;
	// Failing is the proof here: the changed contents are noticed only because the file is read
	// again.
	EXPECT_FALSE(cache.addSpriteFramesWithFile("s.plist"));
	EXPECT_TRUE(capture.contains("s.plist is not valid XML"));
}

TEST_F(SpriteFrameCacheTest, BadSheetsAddNothingAndNameTheFile)
{
	struct Case { const char *file; const char *bytes; const char *logged; };
	const Case cases[] = {
		{"missing.plist", nullptr, "missing.plist not found"},
		{"broken.plist", "<plist><dict><key>frames</key>", "broken.plist is not valid XML"},
		{"empty.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>", "empty.plist has no frames"},
		{"bad-rect.plist",
			"<plist><dict><key>frames</key><dict><key>a.png</key><dict><key>frame</key><string>{{1,2},{3}}</string>"
			"</dict><key>b.png</key><dict><key>x</key><integer>1</integer></dict></dict></dict></plist>",
			"bad-rect.plist line 1: malformed frame"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.file);
		if(c.bytes)
			resources.write(c.file, c.bytes);
		eng::LogCapture capture;
		EXPECT_FALSE(cache.addSpriteFramesWithFile(c.file));
		// If the check fails, the first captured line is printed to show what was logged instead.
		EXPECT_TRUE(capture.contains(c.logged)) << (capture.lines().empty() ? "" : capture.lines()[0]);
		// A refused sheet leaves no partial frames behind, so each case also starts with an empty
		// cache.
		EXPECT_EQ(cache.size(), 0u);
	}
}
