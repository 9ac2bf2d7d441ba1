#pragma once

#include "Classes/core/Cards.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Layout.h"

#include <cstdint>
#include <string>
#include <vector>

class LookInfo;

// One card of a viewed formation, with the viewed player's id and strength.
struct Lineup
{
	uint32_t uid = 0;
	uint32_t fight = 0;
	Cards card;
};

// A panel that shows line-up viewers: the arena panel and the friends panel.
// The arena logic finds the one that asked by its layer tag when the line-up
// arrives and hands it the new viewer.
class LineupHost
{
public:
	virtual void showLineup(LookInfo *viewer) = 0;

protected:
	~LineupHost() = default;
};

// Another player's formation, as it is handed over when the viewer is made:
// one card view per card in the order sent ("look_" + the player's id, 192
// apart), each with its name in its quality's colour, level, strength, race,
// portrait and frame, its gifted skill and its three pieces, and the
// player's total strength. Drawn once; closing it takes the whole viewer
// away.
class LookInfo : public eng::Layout
{
public:
	static constexpr const char *LayoutFile = "look_lineup.json";
	static constexpr const char *CardFile = "enemy_lineup.json";
	static constexpr float CardStep = 192;
	static constexpr int RootZ = 10;

	// Null when the layout cannot be read.
	static eng::RefPtr<LookInfo> create(std::vector<Lineup> cards);
	// The frame of a skill or a piece by quality 1 to 4; empty for any other.
	static std::string FrameOf(int quality);

	// Loads the layout and draws the line-up; false when the layout cannot be read.
	bool init() override;
	// Binds "btn_close" and draws.
	void showLineup();
	void lineupInfo();
	// "btn_close".
	void closeLineup(eng::Widget *sender);

	eng::Widget *getRoot() const { return root; }

private:
	explicit LookInfo(std::vector<Lineup> cards);

	std::vector<Lineup> cards;
	eng::RefPtr<eng::Widget> root;
};
