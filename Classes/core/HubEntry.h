#pragma once

#include <cstdint>
#include <string>

// What the hub opens for one of its buttons, after a battle or for a reply
// handler (Hub::Open): a panel a feature supplies under a key (its layer
// tag, or a HubPanelKey for the widgets of the hub's widget layer), placed
// at a z order, or an action a feature supplies under a name; either may
// stand behind a minimum level. A plain value: a feature writes its entries
// once and hands copies to its hub rows and its battles' returns.
struct HubEntry
{
	enum class Kind
	{
		None,
		Panel,
		Action,
	};

	static HubEntry Panel(int key, int z);
	static HubEntry Action(std::string name);

	// The same entry with one more property, so they chain.
	// The hub's widget layer is hidden while the panel shows; a panel frame
	// (CommonLayer) shows it again when it closes.
	HubEntry HidingHub() const;
	// The sound-effect switches are hidden (the shop covers their place).
	HubEntry HidingSoundSwitches() const;
	// Below `level` the message box shows the language text of `notice`
	// and nothing opens.
	HubEntry FromLevel(uint32_t level, std::string noticeKey) const;

	bool IsNone() const { return kind == Kind::None; }
	bool operator==(const HubEntry &other) const;
	bool operator!=(const HubEntry &other) const { return !(*this == other); }

	Kind kind = Kind::None;
	// Kind::Panel: the key it is supplied under (HubLinks::SetPanel).
	int panel = 0;
	// Kind::Action: the name it is supplied under (HubLinks::SetAction).
	std::string action;
	// The panel's z order among the hub's children, or among the widget
	// layer's for a panel that is a widget.
	int z = 0;
	bool hidesHub = false;
	bool hidesSoundSwitches = false;
	// Compared with the player's level as unsigned numbers; 0 opens always.
	uint32_t minLevel = 0;
	std::string notice;
};

// The way back from a battle that played: what the next hub reopens, and the
// player's level gain for its level-up popup. A feature that starts a battle
// hands it over with the battle (BattleStart::Context::back); the hub reads
// the entry once and clears it, and clears the gain when it shows the popup.
struct BattleReturn
{
	// Kind::None reopens nothing.
	HubEntry reopen;
	// While the tutorial runs the hub reopens nothing, unless this is set:
	// the tutorial leads the player back into the activity dungeons itself.
	bool inTutorial = false;
	// Level after the fight minus the level before; exactly 1 shows the popup.
	int levelGain = 0;
};
