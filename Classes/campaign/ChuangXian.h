#pragma once

#include "Classes/core/CommonLayer.h"
#include "engine/base/RefPtr.h"

#include <string>

namespace eng {
class Layout;
class ScrollView;
class Widget;
} // namespace eng

// The activity dungeons: every dungeon of the chapter table with its
// picture, required level and whether it is open at this local time;
// tapping an open one asks for its levels, which then replace the list, one
// row per level with its rewards, energy cost and tries left, and tapping a
// level starts its fight. Registered under 1015 while open; the hub opens it
// from its activity button and reopens it after an activity battle.
class ChuangXian : public CommonLayer
{
public:
	static constexpr const char *LayoutFile = "chuangxian_scene.json";
	static constexpr const char *DungeonFile = "chuangxian_item.json";
	static constexpr const char *LevelFile = "chuangxian_levels.json";
	// The dungeon with this id says it is closed, whatever its hours.
	static constexpr int ClosedDungeon = 6003;
	static constexpr float DungeonWidth = 250;
	static constexpr float LevelStep = 260;
	static constexpr float LevelWidth = 255;
	static constexpr float LevelListHeight = 370;

	ChuangXian();
	~ChuangXian() override;

	// Builds the dungeon list for the local time now; true.
	bool initWithTag(int tag);

	// Shows the levels of `copyId` held in the player's activity levels.
	void OpenLEvels(int copyId);
	// A tapped level row: refuses without tries or energy, else fights.
	void CheckTimes(eng::Widget *row);
	// After a won fight: the balances, and one try less on the level fought.
	void Updateinfo();
	// "btn_back": from the levels back to the dungeon list.
	void BackToMain(eng::Widget *sender);
	// "btn_close".
	void ClosePanel(eng::Widget *sender);
	// Reads the local time of day: hour * 100 + minute, the hour, and their
	// texts "hhmm" and "hh".
	void GetTime();

	eng::Layout *getRootLayout() const { return rootLayout; }
	eng::Widget *getActivityPanel() const { return activityPanel; }
	eng::ScrollView *getLevelsScrollPanel() const { return levelsScrollPanel; }
	const std::string &getTimeText() const { return timeText; }
	const std::string &getHourText() const { return hourText; }

private:
	void addDungeons();
	void showTries(eng::Widget *row, int tries);

	eng::RefPtr<eng::Layout> rootLayout;
	eng::RefPtr<eng::Widget> activityPanel;
	eng::RefPtr<eng::ScrollView> levelsScrollPanel;
	int clockTime = 0;
	int clockHour = 0;
	std::string timeText;
	std::string hourText;
};
