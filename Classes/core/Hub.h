#pragma once

#include "engine/scene/Scene.h"

namespace eng {
class Layout;
class WidgetLayer;
} // namespace eng

// What the features ask of the hub, which they do not link: its top bar, its
// widget layer (node tag TAG_HUB_GUI_LAYER) with the main layout, the sound
// switches and the daily-reward entry. The hub scene implements it. Features
// find the hub when they need it and never keep the pointer past that call.
class Hub : public eng::Scene
{
public:
	// The hub built last, while it exists; it may not be running yet (a new
	// hub waits a frame for the scene change). Null when there is none.
	static Hub *Current();
	// The running scene when it is a hub; null otherwise.
	static Hub *Running();

	// Redraws the top bar from the player's values.
	virtual void showInfo() = 0;
	// The widget layer that holds the main layout: panels that cover the hub
	// hide it and show it again when they close. Null before the hub enters.
	virtual eng::WidgetLayer *GetUILayer() const = 0;
	virtual eng::Layout *getMainLayout() const = 0;
	// Shows the sound-effect switch that matches the setting, or hides both
	// (the shop hides them while it covers their place).
	virtual void ShowSoundSwitches(bool shown) = 0;
	// Takes the daily-reward icon and its flash away, once the reward is used up.
	virtual void RemoveRewardpic() = 0;

protected:
	// The new hub becomes Current; a hub that goes clears it only when it is
	// still the current one, since the next hub is built before the old dies.
	Hub();
	~Hub() override;
};
