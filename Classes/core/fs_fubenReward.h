#pragma once

#include "Classes/core/Cailiao.h"
#include "Classes/core/Cards.h"
#include "Classes/core/Goods.h"

#include <vector>

// The rewards of a campaign or activity-dungeon battle, as the result panel
// shows them. Empty for the arena and the spar. The reply handler fills it
// (BattleStart) and the battle entry completes it.
struct fs_fubenReward
{
	// Campaign: false; activity dungeon: the pass flag of its reply, which
	// the battle entry takes from the dungeon's return record.
	bool ispassed = false;
	int soulitem = 0;
	// A blank piece (id 0) when none dropped.
	Goods equipitem;
	// A blank card (cardid 0) when none dropped.
	Cards carditem;
	std::vector<Cailiao> goodsitem;
	// Campaign: the level the reply carried; activity dungeon: the player's
	// level when the battle started (the battle entry writes it).
	int level = 0;
	int exp = 0;
	int energy = 0;
	// Cards that levelled up in this fight.
	std::vector<Cards> uplevelCard;
};
