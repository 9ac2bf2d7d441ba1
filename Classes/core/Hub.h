#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

struct HubEntry;

namespace eng {
class Layout;
class Menu;
class WidgetLayer;
} // namespace eng

// What the features ask of the hub, which they do not link: its top bar, its
// widget layer (node tag TAG_HUB_GUI_LAYER) with the main layout, the sound
// switches, the daily-reward entry, and the one opener its buttons, its
// return after a battle and the reply handlers share. The hub scene
// implements it. Features find the hub when they need it and never keep the
// pointer past that call.
class Hub : public eng::Scene
{
public:
	// The hub built last, while it exists; it may not be running yet (a new
	// hub waits a frame for the scene change). Null when there is none.
	static Hub *Current();
	// The running scene when it is a hub; null otherwise.
	static Hub *Running();
	// The running hub's widget layer shown again, when a panel that hid it
	// closes; nothing without a running hub.
	static void ShowRunningHub();
	// The running hub's top bar redrawn from the player's values, after a
	// reply changed them; nothing without a running hub.
	static void ShowRunningInfo();

	// The shop and the daily-reward panel, widgets of the widget layer that
	// their features supply (HUB_PANEL_STORE, HUB_PANEL_DAILY_REWARD): the
	// entries the hub's buttons, its reward icon and the first-recharge gift
	// open them with.
	static HubEntry Shop();
	static HubEntry DailyReward();

	// Opens what `entry` names on this hub. Nothing happens, and false comes
	// back, when no feature supplies its panel or action (a log line, no
	// message), when the player's level is below the entry's (its notice in
	// the message box) or when the panel cannot be built. A panel that is a
	// widget joins the widget layer, any other node the hub, at the entry's
	// z order; then the widget layer or the sound switches hide as the entry
	// says, and a panel frame that hid the widget layer shows it again when
	// it closes.
	bool Open(const HubEntry &entry);

	// Redraws the top bar from the player's values.
	virtual void showInfo() = 0;
	// The widget layer (node tag TAG_HUB_GUI_LAYER, z 0) that holds the main
	// layout and the widget panels: panels that cover the hub hide it and
	// show it again when they close.
	eng::WidgetLayer *GetUILayer() const { return uiLayer; }
	virtual eng::Layout *getMainLayout() const = 0;
	// Shows the sound-effect switch that matches the setting ("musicsound"
	// true: the closed one), or hides both (the shop hides them while it
	// covers their place). Nothing for a hub without switches.
	void ShowSoundSwitches(bool shown);
	// Takes the daily-reward icon and its flash away, once the reward is used up.
	virtual void RemoveRewardpic() = 0;

protected:
	// The new hub becomes Current, with its widget layer; a hub that goes
	// clears Current only when it is still the current one, since the next
	// hub is built before the old dies.
	Hub();
	~Hub() override;

	eng::RefPtr<eng::WidgetLayer> uiLayer;
	// The sound-effect switches, open (effects on) and closed, once the hub
	// has made them.
	eng::RefPtr<eng::Menu> soundOpen;
	eng::RefPtr<eng::Menu> soundClose;
};
