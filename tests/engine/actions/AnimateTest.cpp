/*
 * Plays frame animations on a sprite and reads back the name of the frame shown, then checks the
 * orbit and progress actions by their values part way and at the end. The fixture caches the named
 * frames first, builds a sprite showing start.png, and offers a four-frame animation whose loop
 * count each test picks. Time moves only when a test steps the director.
 */
#include "engine/actions/Animate.h"

#include "engine/actions/OrbitCamera.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/engine/actions/ActionTestKit.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using eng::RefPtr;

class AnimateTest : public ActionFixture
{
protected:
	void SetUp() override
	{
		ActionFixture::SetUp();
		// The frames must be cached before the sprite and the animations look them up by name.
		addFrames({"shan01.png", "shan02.png", "shan03.png", "shan04.png", "start.png"});
		sprite = eng::Sprite::createWithSpriteFrameName("start.png");
		scene->addChild(sprite);
	}
	// One loop lasts 4 x 0.1 = 0.4 s. With the original frame restored, the sprite goes back to
	// start.png after the last loop.
	RefPtr<eng::Animation> flash(unsigned loops)
	{
		RefPtr<eng::Animation> animation =
			eng::Animation::createWithFrameNames({"shan01.png", "shan02.png", "shan03.png", "shan04.png"}, 0.1f, loops);
		animation->setRestoreOriginalFrame(true);
		return animation;
	}
	// The frame shown after each of `frames` steps.
	std::vector<std::string> shown(int frames)
	{
		std::vector<std::string> names;
		for(int i = 0; i < frames; ++i)
		{
			director().step();
			names.push_back(sprite->getDisplayFrameName());
		}
		return names;
	}

	RefPtr<eng::Sprite> sprite;
};

} // namespace

TEST_F(AnimateTest, FramesFollowTheClockAndTheFirstComesBack)
{
	// Two steps per frame. Step 1 is at 0.05 s, and step 2, at 0.1 s, already shows shan02, so
	// shan01 appears once at first and twice in the second loop. The two loops end at 0.8 s, step
	// 16, where start.png returns.
	director().setAnimationInterval(0.05);
	sprite->runAction(eng::Animate::create(flash(2)));
	EXPECT_EQ(shown(17), (std::vector<std::string>{"shan01.png", "shan02.png", "shan02.png", "shan03.png",
		"shan03.png", "shan04.png", "shan04.png", "shan01.png", "shan01.png", "shan02.png", "shan02.png",
		"shan03.png", "shan03.png", "shan04.png", "shan04.png", "start.png", "start.png"}));
}

TEST_F(AnimateTest, HugeLoopCountsNeitherOverflowNorEnd)
{
	RefPtr<eng::Animate> animate = eng::Animate::create(flash(UINT_MAX));
	// UINT_MAX is about 4.29 billion loops of 400000 microseconds, some 1.7e15, which needs 64
	// bits; the bound is 1.6e15.
	EXPECT_GT(animate->getDurationMicros(), int64_t(4) * 100000 * 4000000000LL) << "no wrap-around";
	sprite->runAction(animate);
	// 250 loops take 100 s, so this stops 0.05 s into the next loop, on its first frame.
	stepSeconds(100.05);
	EXPECT_EQ(sprite->getDisplayFrameName(), "shan01.png");
	EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimateTest, MissingFramesAreLeftOutAndPlainNodesAreIgnored)
{
	RefPtr<eng::Animation> animation = eng::Animation::createWithFrameNames({"shan01.png", "nope.png"}, 0.1f);
	EXPECT_EQ(animation->getFrames().size(), 1u);
	// The fixture's node is no sprite and has no frame to show, but the action still runs out its
	// 0.1 s and ends.
	node->runAction(eng::Animate::create(animation));
	stepSeconds(0.2);
	EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, OrbitCameraFlipKeepsItsAngles)
{
	node->runAction(eng::OrbitCamera::create(0.5f, 1, 0, 0, 180, 0, 0));
	stepSeconds(0.25);
	EXPECT_FLOAT_EQ(node->getCameraAngleZ(), 90);
	stepSeconds(0.25);
	EXPECT_FLOAT_EQ(node->getCameraAngleZ(), 180);
	EXPECT_FLOAT_EQ(node->getCameraRadius(), 1);
	EXPECT_FLOAT_EQ(node->getCameraAngleX(), 0);
}

TEST_F(AnimateTest, ProgressActionsDriveTheBar)
{
	RefPtr<eng::ProgressTimer> bar = eng::ProgressTimer::create(eng::Sprite::create());
	scene->addChild(bar);
	bar->runAction(eng::ProgressFromTo::create(1.8f, 0, 100));
	stepSeconds(0.9);
	EXPECT_FLOAT_EQ(bar->getPercentage(), 50);
	stepSeconds(0.9);
	EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
	// Starts from the bar's present 100, so half way to 20 is 60.
	bar->runAction(eng::ProgressTo::create(1.0f, 20));
	stepSeconds(0.5);
	EXPECT_FLOAT_EQ(bar->getPercentage(), 60);
}
