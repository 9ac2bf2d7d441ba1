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
#include "tests/engine/scene/DirectorFixture.h"

// A running scene with one node on it, for action tests.
class ActionFixture : public DirectorFixture
{
protected:
	void SetUp() override
	{
		DirectorFixture::SetUp();
		scene = runScene();
		node = eng::Node::create();
		scene->addChild(node);
	}

	eng::Scene *scene = nullptr;
	eng::RefPtr<eng::Node> node;
};
