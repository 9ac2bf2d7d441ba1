#pragma once

#include "Classes/core/BattleStart.h"
#include "Classes/core/Hub.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <vector>

namespace Common {
class MsgUserLoginRsp;
}

// The panels the hub opens but does not build itself: each feature supplies
// its panel here when it is linked (its Feature's Link), and the hub's
// buttons and its return after a battle open them by this name.
enum class HubPanel
{
	Bag,            // layer tag 1013, z 100
	Store,          // a widget of the hub's UI layer, z 100
	XiuLian,        // 1007, z 10
	BuZhen,         // 1008, z 10, hides the UI layer
	ChuangXian,     // 1015
	ColorGift,      // 1016, z 100
	RechargeGift,   // 1017, z 100
	DailyReward,    // a widget of the hub's UI layer, z 100
	SelectLevels,   // 1011, z 100
	XianTuPanel,    // 1004, z 100
};

// The hub's buttons whose feature answers a tap with a request of its own;
// the reply opens the feature's panel.
enum class HubAction
{
	CardBag,        // "btn_partner": the card bag
	Recruit,        // "btn_pub": the recruiting countdowns
	Arena,          // "btn_xianzhan" past its level gate, and the return after an arena fight
	Friends,        // "btn_enyuan": friends, requests and enemies
	Mail,           // "btn_email": the mail box
	Rankings,       // "btn_rank": the first page of the ranking list
	Campaign,       // "pic_xiantu_in": the chapter list
};

// What a dungeon fight keeps for the battle and for the next hub: the level
// of the last fight request (the battle's checkpoint), the pass flag of the
// reply (activity dungeons only), the layer tag of the panel to reopen and
// the player's level gain (level after the fight minus level before).
struct BattleReturn
{
	int currentLevelId = 0;
	bool passed = false;
	int returnLayerTag = 0;
	int levelGain = 0;
};

// The hub's links to the features built on it: panel factories, button
// actions, the fills of the player at sign-in, the hub itself for the
// features that return to it, the battle entry, and the return records of
// the campaign and activity fights, which outlive every hub. Every feature
// fills its part at launch; a part no feature fills does nothing. One
// instance; main thread only.
class HubLinks
{
public:
	// A new, initialised panel, or null when it cannot be built.
	using PanelFactory = std::function<eng::RefPtr<eng::Node>()>;

	static HubLinks &GetInstance();
	// Forgets every link and record; for tests.
	static void Destroy();

	void SetPanel(HubPanel panel, PanelFactory factory);
	bool HasPanel(HubPanel panel) const { return panels.count(panel) != 0; }
	// Null, with a log line, when no feature supplies the panel.
	eng::RefPtr<eng::Node> MakePanel(HubPanel panel) const;

	// Builds a new hub (the battle's result panel returns to one); null, with
	// a log line, when no hub is linked.
	using HubFactory = std::function<eng::RefPtr<Hub>()>;
	void SetHubFactory(HubFactory factory) { hubFactory = std::move(factory); }
	eng::RefPtr<Hub> MakeHub() const;

	// The battle playback's entry: starts the battle a reply handler hands
	// over. False, with a log line, when no battle feature is linked.
	using BattleEntry = std::function<void(BattleStart)>;
	void SetBattleEntry(BattleEntry entry) { battleEntry = std::move(entry); }
	bool StartBattle(BattleStart start) const;

	// The request a hub button sends for its feature.
	void SetAction(HubAction action, std::function<void()> request);
	bool HasAction(HubAction action) const { return actions.count(action) != 0; }
	// False, with a log line, when no feature supplies the action.
	bool RunAction(HubAction action) const;

	// What the enter-game reply fills beside the player's base values: the
	// features that keep the player's holdings (inventory, cards) each add
	// theirs; the sign-in runs them all, in the order added, once per login.
	using PlayerFill = std::function<void(const Common::MsgUserLoginRsp &reply)>;
	void AddPlayerFill(PlayerFill fill);
	void FillPlayer(const Common::MsgUserLoginRsp &reply) const;

	// Left by the campaign fights (and the arena's, which return to 1012).
	BattleReturn campaign;
	// Left by the activity-dungeon fights.
	BattleReturn activity;

private:
	std::map<HubPanel, PanelFactory> panels;
	std::map<HubAction, std::function<void()>> actions;
	std::vector<PlayerFill> playerFills;
	HubFactory hubFactory;
	BattleEntry battleEntry;
};
