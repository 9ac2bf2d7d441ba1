#pragma once

#include "engine/scene/Layer.h"

// An empty layer of the hub that takes the back key: it asks the platform
// for its exit prompt. Draws nothing.
class BlankLayer : public eng::Layer
{
public:
	bool init() override;
	void onKeyBack() override;

	// Ends the app; nothing calls it.
	void EndApp();
	// Does nothing; nothing calls it.
	void CancelEndApp() {}
};
