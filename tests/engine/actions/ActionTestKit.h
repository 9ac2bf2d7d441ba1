/*
 * Gives action tests a common start: a running scene with one plain node on it, plus a way to fill
 * the sprite-frame cache without image files.
 */
#pragma once

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/engine/scene/DirectorFixture.h"

#include <string>
#include <vector>

// A running scene with one node on it, for action tests.
class ActionFixture : public DirectorFixture
{
protected:
	void SetUp() override
	{
		// The base has to be set up before runScene can be used.
		DirectorFixture::SetUp();
		scene = runScene();
		node = eng::Node::create();
		scene->addChild(node);
	}

	// Puts 10 x 10 frames of these names into the sprite-frame cache.
	static void addFrames(const std::vector<std::string> &names)
	{
		// The frames carry a null texture; tests tell them apart by name.
		for(const std::string &name : names)
			eng::SpriteFrameCache::getInstance().addSpriteFrame(
				eng::SpriteFrame::create(name, nullptr, eng::Rect(0, 0, 10, 10), false, eng::Vec2(), eng::Size(10, 10)),
				name);
	}

	eng::Scene *scene = nullptr;
	// Held by reference, so a test can still read the node after taking it off the scene.
	eng::RefPtr<eng::Node> node;
};
