#pragma once

#include "Classes/core/Cards.h"
#include "Classes/core/fs_fubenReward.h"

#include <memory>
#include <vector>

namespace Common {
class StFightProcess;
}

// Everything a reply handler hands to the battle playback when it starts a
// fight the server computed: both sides, the report, the result and, for
// the dungeon fights, the rewards. The features that start battles fill it
// through PlayerCard::FightInterface or PlayerCard::FightQieCuo; the battle
// feature receives it through HubLinks.
struct BattleStart
{
	BattleStart();
	~BattleStart();
	BattleStart(BattleStart &&) noexcept;
	BattleStart &operator=(BattleStart &&) noexcept;

	std::vector<Cards> own;
	std::vector<Cards> enemy;
	// The server's report; never null once filled by an entry.
	std::unique_ptr<Common::StFightProcess> report;
	// Stars won, 0 when lost.
	int result = 0;
	// 1 campaign, 2 activity dungeon, 3 arena, 4 spar.
	int type = 0;
	// False for a spar (FightQieCuo), which carries no rewards.
	bool withRewards = false;

	// The rewards; they matter for fight types 1 and 2 only.
	fs_fubenReward reward;
};
