#pragma once

#include "Classes/battle/FS_CardInfo.h"
#include "Classes/battle/FS_FightInfo.h"

#include <vector>

class Cards;
struct BattleStart;

namespace Common {
class StFightProcess;
}

// The door into playback: turns the fight a reply handler hands over into
// the battle's records, fills a fresh battle layer, drops every registered
// panel and replaces the running scene by the battle, which starts running
// in the next frame.
class BattleEntry
{
public:
	// False, with a log line and nothing changed, when a side holds no card
	// or the report is missing: the player stays where they were.
	static bool Start(const BattleStart &start);

	// Every attack of every round, in report order, each with its effects.
	static std::vector<FS_FightInfo> Flatten(const Common::StFightProcess &report);
	// The battle's view of a card, and of each card in the order given.
	static FS_CardInfo ToCardInfo(const Cards &card);
	static std::vector<FS_CardInfo> ToCardInfos(const std::vector<Cards> &cards);
};
