#pragma once

#include "Classes/core/BattleStart.h"
#include "Classes/core/Hub.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <functional>
#include <map>

// The panels the hub opens but does not build itself: each feature supplies
// its panel here when it is built (in its Register function), and the hub's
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

// The hub's links to the features built on it: panel factories, the
// campaign entrance, the hub itself for the features that return to it, and
// the return records of the campaign and activity fights, which outlive
// every hub. One instance; main thread only.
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

	// The campaign entrance's request (the chapter list).
	void SetCampaignEntry(std::function<void()> request) { campaignEntry = std::move(request); }
	// False when no campaign is linked.
	bool RunCampaignEntry() const;

	// Left by the campaign fights (and the arena's, which return to 1012).
	BattleReturn campaign;
	// Left by the activity-dungeon fights.
	BattleReturn activity;

private:
	std::map<HubPanel, PanelFactory> panels;
	std::function<void()> campaignEntry;
	HubFactory hubFactory;
	BattleEntry battleEntry;
};
