#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

// The first scene while the game has no login screen to show: empty, so the
// start-up, the frame loop and the console can run end to end.
class PlaceholderScene : public eng::Scene
{
public:
	static eng::RefPtr<eng::Scene> scene();
};
