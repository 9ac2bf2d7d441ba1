#pragma once

#include "Classes/core/Cards.h"
#include "Classes/core/HubEntry.h"
#include "Classes/core/fs_fubenReward.h"

#include <memory>
#include <vector>

namespace Common {
class StFightProcess;
}

// What a battle was fought for; stored as a plain int.
enum ENUMFIGHT
{
	FIGHT_FUBEN = 1,       // campaign stage: checkpoint and rewards
	FIGHT_HUODONG = 2,     // activity dungeon level: checkpoint, pass flag and rewards
	FIGHT_JINGJICHANG = 3, // arena challenge: rank and score
	FIGHT_QIECUO = 4,      // spar: nothing besides the fight
};

// Everything a reply handler hands to the battle playback when it starts a
// fight the server computed: both sides, the report, the result, the
// rewards of the dungeon fights, what its kind adds (Context) and the way
// back to the hub. The features that start battles fill it through
// PlayerCard::FightInterface or PlayerCard::FightQieCuo; the battle feature
// receives it through HubLinks and reads every record from it, so no
// feature writes into the battle itself.
struct BattleStart
{
	// What a fight kind adds to the fight, and where the hub goes back to.
	struct Context
	{
		// Fight types 1 and 2: the level fought, the result panel's checkpoint.
		int checkPointId = 0;
		// Fight type 2: the pass flag of the activity dungeon's reply.
		bool passed = false;
		// Fight type 3: the arena rank and score the result panel shows.
		int arenaRank = 0;
		int arenaScore = 0;
		// Reaches the hub only when the battle starts: a refused one
		// reopens nothing.
		BattleReturn back;
	};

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
	// An ENUMFIGHT.
	int type = 0;
	// False for a spar (FightQieCuo), which carries no rewards.
	bool withRewards = false;

	// The rewards; they matter for fight types 1 and 2 only.
	fs_fubenReward reward;
	Context context;
};
