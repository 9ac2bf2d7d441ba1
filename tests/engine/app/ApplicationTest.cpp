/*
 * Drives an application object through its launch and frame loop, using a small subclass that
 * counts launches and frames. A successful launch gives the director a scene whose scheduled
 * callback ends the director on the third frame, and that makes run return. A refused launch makes
 * run return 1 instead of 0.
 */
#include "engine/app/Application.h"

#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Ends the run after a few frames, counting what it saw.
class CountingApp : public eng::Application
{
public:
	explicit CountingApp(bool launches) : launches(launches) {}
	bool didFinishLaunching() override
	{
		++launched;
		if(!launches)
			return false;
		eng::Director &director = eng::Director::getInstance();
		director.runWithScene(eng::Scene::create());
		// The callback captures this, so the app has to outlive the scene's schedule.
		director.getRunningScene()->schedule([this, &director](float) {
			if(++frames == 3)
				director.end();
		}, "count");
		return true;
	}

	bool launches;
	int launched = 0;
	int frames = 0;
};

class ApplicationTest : public ::testing::Test
{
protected:
	// The director is a singleton that outlives each test, so it is reset on both sides to keep an
	// ended state or a scene from leaking across.
	void SetUp() override { eng::Director::getInstance().reset(); }
	void TearDown() override { eng::Director::getInstance().reset(); }
};

TEST_F(ApplicationTest, OneLiveInstanceAtATime)
{
	EXPECT_EQ(eng::Application::getInstance(), nullptr);
	{
		CountingApp app(true);
		EXPECT_EQ(eng::Application::getInstance(), &app);
	}
	EXPECT_EQ(eng::Application::getInstance(), nullptr);
}

TEST_F(ApplicationTest, RunLaunchesOnceAndStepsUntilTheDirectorEnds)
{
	CountingApp app(true);
	EXPECT_EQ(app.run(), 0);
	EXPECT_EQ(app.launched, 1);
	EXPECT_EQ(app.frames, 3);
	EXPECT_TRUE(eng::Director::getInstance().isEnded());

	CountingApp failing(false);
	EXPECT_EQ(failing.run(), 1);
	EXPECT_EQ(failing.launched, 1);
}

} // namespace
