/*
 * Checks what a sprite shows and how large it is as its texture, rectangle and frame change. Each
 * test runs on the director fixture with a resource folder, and goes through the shared texture
 * and frame caches that the sprite looks names up in. A failed lookup still yields a sprite, or
 * leaves the current one as it was.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "tests/engine/scene/DirectorFixture.h"
#include "tests/engine/scene/ResourceDir.h"

#include <gtest/gtest.h>

namespace {

class SpriteTest : public DirectorFixture
{
protected:
	ResourceDir resources;
};

} // namespace

TEST_F(SpriteTest, MissingImagesAndFramesGiveEmptySprites)
{
	// make is a plain function pointer, which a lambda converts to only while it captures nothing,
	// so a new case has to carry its inputs inside its own body.
	struct Case { const char *why; eng::RefPtr<eng::Sprite> (*make)(); const char *logged; };
	const Case cases[] = {
		{"image file", [] { return eng::Sprite::create("ui/none.png"); }, "image ui/none.png not found"},
		{"sprite frame", [] { return eng::Sprite::createWithSpriteFrameName("VS1.png"); }, "frame VS1.png not found"},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		eng::LogCapture capture;
		eng::RefPtr<eng::Sprite> sprite = c.make();
		ASSERT_NE(sprite.get(), nullptr);
		EXPECT_EQ(sprite->getTexture(), nullptr);
		EXPECT_EQ(sprite->getContentSize(), eng::Size());
		EXPECT_TRUE(capture.contains(c.logged));
	}
}

TEST_F(SpriteTest, SizeFollowsTextureRectAndFrame)
{
	resources.writePng("card.png", 120, 160);
	eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create("card.png");
	EXPECT_EQ(sprite->getContentSize(), eng::Size(120, 160));
	EXPECT_EQ(sprite->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
	sprite->setPosition(100, 100);
	// The centre anchor puts the origin half a size back from the position: 100 - 60 = 40 and 100
	// - 80 = 20.
	EXPECT_EQ(sprite->boundingBox(), eng::Rect(40, 20, 120, 160));
	sprite->setTextureRect(eng::Rect(0, 0, 60, 80));
	EXPECT_EQ(sprite->getContentSize(), eng::Size(60, 80));
	eng::RefPtr<eng::SpriteFrame> frame =
		eng::SpriteFrame::create("lose", eng::TextureCache::getInstance().addImage("card.png"), eng::Rect(10, 10, 20, 30),
			false, eng::Vec2(), eng::Size(24, 34));
	eng::SpriteFrameCache::getInstance().addSpriteFrame(frame, "card-lose.png");
	EXPECT_TRUE(sprite->setDisplayFrameWithName("card-lose.png"));
	EXPECT_TRUE(sprite->isFrameDisplayed(frame));
	EXPECT_EQ(sprite->getTextureRect(), eng::Rect(10, 10, 20, 30));
	// The size comes from the frame's last argument, 24 x 34, and not from its 20 x 30 rectangle.
	EXPECT_EQ(sprite->getContentSize(), eng::Size(24, 34));
	EXPECT_FALSE(sprite->setDisplayFrameWithName("nothing.png"));
	EXPECT_TRUE(sprite->isFrameDisplayed(frame)) << "unchanged by a missing name";
}
