/*
 * Drives the single message box through a running scene, a stepped clock and simulated taps, and
 * checks its text, fade, touch blocking and behaviour across scene changes. A message is gone
 * about one second after MsgBox, so the tests step to moments just before and after that.
 * OverlayFixture supplies the scene, the director, the log and the count of taps that reached the
 * hub button.
 */
#include "Classes/core/SystemLayer.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "tests/support/OverlayFixture.h"

namespace {

using eng::UiDriver;

class SystemLayerTest : public OverlayFixture
{
protected:
	// Asks for the instance on every call, so a test can Destroy the box and carry on with the
	// next one.
	SystemLayer &box() { return *SystemLayer::GetInstance(); }

	// The box as a player sees it: in the running scene and visible.
	bool shown()
	{
		eng::Scene *running = director().getRunningScene();
		// The null test comes first: without a running scene the answer is false, not a crash.
		// Parent and tag are both compared, so a box left on an old scene does not count as shown.
		return running && box().getParent() == running && running->getChildByTag(SystemLayer::kTag) == &box() &&
			box().isVisible();
	}

	std::string text()
	{
		// Call this only with a loaded layout, since getMsgLayout() is null without one.
		eng::Text *label = box().getMsgLayout()->findByName<eng::Text>("ta_msg");
		return label ? label->getText() : "<no label>";
	}
};

TEST_F(SystemLayerTest, LooksTheTextUpAsALanguageKey)
{
	struct Case
	{
		const char *given;
		const char *shown;
	};
	const Case cases[] = {
		{"CHECKNETWORK", "网络连接失败，请检查网络设置"},
		{" server error ", " server error "},
		{"NO_SUCH_KEY", "NO_SUCH_KEY"},
		{"", ""},
	};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.given);
		box().MsgBox(c.given, "system notice");
		ASSERT_TRUE(shown());
		EXPECT_EQ(text(), c.shown);
		eng::Text *label = box().getMsgLayout()->findByName<eng::Text>("ta_msg");
		// The area stays 300 by 400 for every text, the empty one included.
		EXPECT_EQ(label->getTextAreaSize(), eng::Size(300, 400));
		EXPECT_EQ(label->getSize(), eng::Size(300, 400));
		// Runs past the end of the fade. A box still on screen would keep its first text, and the
		// next case would then read the wrong one.
		stepSeconds(1.1);
		EXPECT_FALSE(shown());
	}
}

TEST_F(SystemLayerTest, ASecondMessageOnlyRestartsTheFade)
{
	box().MsgBox("CHECKNETWORK", "system notice");
	EXPECT_EQ(box().getZOrder(), SystemLayer::kZOrder);
	stepSeconds(0.5);
	EXPECT_LT(box().getMsgLayout()->getOpacity(), 255);
	box().MsgBox(" server error ", "system notice");
	// One frame lets the restarted fade act. That frame may already cost a little opacity, hence
	// the limit of 250 and not 255.
	director().step();
	EXPECT_GT(box().getMsgLayout()->getOpacity(), 250);

	struct Moment
	{
		double at;      // seconds after the second message
		bool shown;
	};
	// 0.95 and 1.05 close in on the end of the fade. Without the restart the box would be gone by
	// 0.5, which is a full second after the first message.
	const Moment moments[] = {{0.1, true}, {0.5, true}, {0.95, true}, {1.05, false}, {3.0, false}};
	// The single step above has already used one frame, so the count starts there and not at zero.
	double now = director().getAnimationInterval();
	for(const Moment &m : moments)
	{
		SCOPED_TRACE(m.at);
		// Steps only the difference: from 0.1 to 0.5 the clock moves 0.4 seconds.
		stepSeconds(m.at - now);
		now = m.at;
		EXPECT_EQ(shown(), m.shown);
		// The first text stays for the whole time.
		EXPECT_EQ(text(), "网络连接失败，请检查网络设置");
	}
	EXPECT_EQ(scene->getChildByTag(SystemLayer::kTag), nullptr);
}

TEST_F(SystemLayerTest, SwallowsEveryTouchWhileShown)
{
	box().MsgBox("CHECKNETWORK", "system notice");
	stepSeconds(0.1);
	// tap() returns true even though the box takes the touch; only hubTaps tells whether the
	// button got it.
	ASSERT_TRUE(UiDriver::tap("btn_hub"));
	EXPECT_EQ(hubTaps, 0);
	stepSeconds(1.0);
	ASSERT_FALSE(shown());
	ASSERT_TRUE(UiDriver::tap("btn_hub"));
	EXPECT_EQ(hubTaps, 1);
}

TEST_F(SystemLayerTest, SurvivesTheSceneItWasShownOn)
{
	box().MsgBox("CHECKNETWORK", "system notice");
	stepSeconds(0.3);
	// The battle replaces the hub in the middle of the fade; the old scene
	// is freed with nothing holding it but the Director.
	scene = runScene();
	stepSeconds(0.1);
	EXPECT_EQ(box().getParent(), nullptr);
	// A box still registered for touches would go on swallowing them on the new scene without
	// being visible there.
	EXPECT_FALSE(director().getTouchRouter().isRegistered(&box()));

	box().MsgBox(" server error ", "system notice");
	EXPECT_TRUE(shown());
	EXPECT_EQ(box().getParent(), scene);
	EXPECT_EQ(text(), " server error ");
	stepSeconds(1.05);
	EXPECT_FALSE(shown());
	EXPECT_EQ(scene->getChildByTag(SystemLayer::kTag), nullptr);
}

TEST_F(SystemLayerTest, MovesFromASceneThatLeftTheScreenToTheRunningOne)
{
	eng::RefPtr<eng::Scene> hub = scene;
	box().MsgBox("CHECKNETWORK", "system notice");
	stepSeconds(0.3);
	scene = runScene();
	stepSeconds(0.1);
	// Someone still holds the old hub, and the box is still its child.
	ASSERT_EQ(box().getParent(), hub.get());

	box().MsgBox(" server error ", "system notice");
	EXPECT_EQ(hub->getChildByTag(SystemLayer::kTag), nullptr);
	EXPECT_TRUE(shown());
	EXPECT_EQ(text(), " server error ");
	// The restarted fade runs on the new scene and ends there.
	stepSeconds(0.5);
	EXPECT_TRUE(shown());
	EXPECT_LT(box().getMsgLayout()->getOpacity(), 255);
	// 0.5 and 0.55 add up to 1.05 seconds after the second message, just past the end of the fade.
	stepSeconds(0.55);
	EXPECT_FALSE(shown());
	EXPECT_EQ(box().getParent(), nullptr);
	hub = nullptr;
}

TEST_F(SystemLayerTest, WithoutItsLayoutTheBoxShowsNothing)
{
	struct Case
	{
		const char *why;
		const char *root;
	};
	const Case cases[] = {{"missing file", "language"}, {"root of another kind", "msgbox_label"}};
	for(const Case &c : cases)
	{
		SCOPED_TRACE(c.why);
		// The box must go before the search roots change, so that the next box() call loads its
		// layout from the new root. Clearing the log ties the msgbox.json entry to this case.
		SystemLayer::Destroy();
		log.clear();
		hubTaps = 0;
		eng::FileUtils::getInstance().setSearchRoots({std::string(SOURCE_ROOT) + "/tests/core/fixtures/" + c.root});
		EXPECT_EQ(box().getMsgLayout(), nullptr);
		EXPECT_TRUE(log.contains("msgbox.json"));
		box().MsgBox("CHECKNETWORK", "system notice");
		// Without a layout there is nothing to remove, and the call must still return normally.
		box().removeJson(nullptr);
		EXPECT_FALSE(shown());
		EXPECT_EQ(scene->getChildByTag(SystemLayer::kTag), nullptr);
		// A box that shows nothing must not block touches either.
		ASSERT_TRUE(UiDriver::tap("btn_hub"));
		EXPECT_EQ(hubTaps, 1);
	}
}

TEST_F(SystemLayerTest, ShippedLayoutLoadsCleanlyWithItsLabel)
{
	log.clear();
	ASSERT_NE(box().getMsgLayout(), nullptr);
	EXPECT_NE(box().getMsgLayout()->findByName<eng::Text>("ta_msg"), nullptr);
	EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

TEST_F(SystemLayerTest, NoRunningSceneNoMessage)
{
	director().reset();
	// The fixture's pointer is cleared along with the director, so nothing refers to the scene
	// that was dropped.
	scene = nullptr;
	box().MsgBox("CHECKNETWORK", "system notice");
	EXPECT_EQ(box().getParent(), nullptr);
	EXPECT_TRUE(log.contains("no running scene"));
}

} // namespace
