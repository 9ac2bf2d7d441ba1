#pragma once

// What a battle was fought for; stored as a plain int.
enum ENUMFIGHT
{
	FIGHT_FUBEN = 1,       // campaign stage: checkpoint and rewards
	FIGHT_HUODONG = 2,     // activity dungeon level: checkpoint and rewards
	FIGHT_JINGJICHANG = 3, // arena challenge: rank and score
	FIGHT_QIECUO = 4,      // spar: nothing besides the fight
};
