#pragma once

#include "Classes/core/fs_fubenReward.h"

namespace Common {
class MsgFightBeginNotify;
}

// Road steps the features that start battles share in their tests.
namespace BattleSteps {

// A fight the server computed starts as a reply handler starts it: both
// sides become the player model's cards and go, with the report, the result
// and what the fight pays (all but its pass flag, which the dungeon logic
// keeps), through PlayerCard's entry of the fight type (the spar's for 4,
// which carries no rewards). The battle runs from the next frame.
void StartFromReport(const Common::MsgFightBeginNotify &fight, int type, const fs_fubenReward &rewards = {});

} // namespace BattleSteps
