#pragma once

#include "engine/scene/Scene.h"

// The scene entering the game switches to until the hub screen exists: an
// empty scene that tells tests and the desktop client the game was entered.
class HubPlaceholder : public eng::Scene
{
public:
	static eng::RefPtr<HubPlaceholder> scene();
};
