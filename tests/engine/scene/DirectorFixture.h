#pragma once

#include "engine/scene/Director.h"

#include <gtest/gtest.h>

// Every scene and action test starts and ends with a clean Director: no
// scene, no timers, clock at zero, 1/60 s frames.
class DirectorFixture : public ::testing::Test
{
protected:
	void SetUp() override { eng::Director::getInstance().reset(); }
	void TearDown() override { eng::Director::getInstance().reset(); }

	eng::Director &director() { return eng::Director::getInstance(); }
	// A new running scene (entered at once).
	eng::Scene *runScene()
	{
		eng::RefPtr<eng::Scene> scene = eng::Scene::create();
		director().runWithScene(scene);
		return scene;
	}
	void stepSeconds(double seconds) { director().advance(seconds); }
};
