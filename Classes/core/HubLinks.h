#pragma once

#include "Classes/core/BattleStart.h"
#include "Classes/core/HubEntry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Common {
class MsgUserLoginRsp;
}

// One button of the hub's layout ("main_scene.json") as the feature behind
// it registers it: the widget, what a tap opens (the entry's gate and z
// order included), and what the button shows of the player's state.
struct HubRow
{
	static constexpr int KeepTag = -1;

	std::string widget;
	HubEntry opens;
	// The node tag the widget takes when it is bound; KeepTag leaves it.
	int widgetTag = KeepTag;
	// Asked each time a hub binds the row: while it answers true the button
	// is hidden and takes no touch (a one-off gift already claimed).
	std::function<bool()> hidden;
};

// The hub's links to the features built on it: the panels and actions they
// supply, the rows of the hub's buttons, the fills of the player at
// sign-in, the hub itself for the features that return to it, the battle
// entry, and the way back of the last battle, which outlives every hub.
// Every feature fills its part at launch (its Feature's Link); a part no
// feature fills does nothing. One instance; main thread only.
class HubLinks
{
public:
	// A new, initialised panel, or null when it cannot be built.
	using PanelFactory = std::function<eng::RefPtr<eng::Node>()>;

	static HubLinks &GetInstance();
	// Forgets every link and record; for tests.
	static void Destroy();

	// Panels, by the key entries name them with: a registered panel's layer
	// tag (PanelOf builds those), or a HubPanelKey. A second factory for a
	// key replaces the first.
	void SetPanel(int key, PanelFactory factory);
	bool HasPanel(int key) const { return panels.count(key) != 0; }
	// Null, with a log line, when no feature supplies the panel.
	eng::RefPtr<eng::Node> MakePanel(int key) const;

	// Actions, by name: what a feature does for a hub button that answers
	// with a request of its own (the reply opens the feature's panel).
	void SetAction(const std::string &name, std::function<void()> run);
	bool HasAction(const std::string &name) const { return actions.count(name) != 0; }
	// False, with a log line, when no feature supplies the action.
	bool RunAction(const std::string &name) const;

	// Whether a feature supplies the panel or the action the entry names.
	bool Supplies(const HubEntry &entry) const;

	// The hub's buttons, in the order their rows were added; a row for a
	// widget already listed replaces that row in its place.
	void AddHubRow(std::string widget, HubEntry opens, int widgetTag = HubRow::KeepTag,
		std::function<bool()> hidden = nullptr);
	const std::vector<HubRow> &GetHubRows() const { return rows; }
	// The row of that widget, or null.
	const HubRow *FindHubRow(const std::string &widget) const;

	// The inventory in equip mode for one card (its idx) and one slot kind
	// (1 weapon, 2 armour, 3 talisman): the card details panel's slots open
	// it, the inventory feature supplies it. False, with a log line, when no
	// feature does.
	using EquipBagOpener = std::function<void(uint32_t cardIdx, int kind)>;
	void SetEquipBag(EquipBagOpener opener) { equipBag = std::move(opener); }
	bool OpenEquipBag(uint32_t cardIdx, int kind) const;

	// Builds a new hub scene (the battle's result panel returns to one);
	// null, with a log line, when no hub is linked.
	using HubFactory = std::function<eng::RefPtr<eng::Scene>()>;
	void SetHubFactory(HubFactory factory) { hubFactory = std::move(factory); }
	eng::RefPtr<eng::Scene> MakeHub() const;

	// The battle playback's entry: starts the battle a reply handler hands
	// over, false when it refuses it.
	using BattleEntry = std::function<bool(BattleStart)>;
	void SetBattleEntry(BattleEntry entry) { battleEntry = std::move(entry); }
	// False, with a log line, when no battle feature is linked. The battle's
	// way back becomes battleReturn when the battle starts; any start, one
	// refused too, first clears what an earlier battle left.
	bool StartBattle(BattleStart start);

	// What the enter-game reply fills beside the player's base values: the
	// features that keep the player's holdings (inventory, cards) each add
	// theirs; the sign-in runs them all, in the order added, once per login.
	using PlayerFill = std::function<void(const Common::MsgUserLoginRsp &reply)>;
	void AddPlayerFill(PlayerFill fill);
	void FillPlayer(const Common::MsgUserLoginRsp &reply) const;

	// The way back of the battle started last, for the next hub.
	BattleReturn battleReturn;

private:
	std::map<int, PanelFactory> panels;
	std::map<std::string, std::function<void()>> actions;
	std::vector<HubRow> rows;
	std::vector<PlayerFill> playerFills;
	HubFactory hubFactory;
	BattleEntry battleEntry;
	EquipBagOpener equipBag;
};
