#pragma once

#include "Classes/core/BattleStart.h"
#include "Classes/core/fs_fubenReward.h"

namespace Common {
class MsgFightBeginNotify;
}

// Road steps the features that start battles share in their tests.
namespace BattleSteps {

// A fight the server computed starts as a reply handler starts it: both
// sides become the player model's cards and go, with the report, the result,
// what the fight pays and what its kind adds (the level fought, the pass
// flag, the arena's rank, the way back to the hub), through PlayerCard's
// entry of the fight type (the spar's for 4, which carries no rewards). The
// battle runs from the next frame.
void StartFromReport(const Common::MsgFightBeginNotify &fight, int type, const fs_fubenReward &rewards = {},
	BattleStart::Context context = {});

} // namespace BattleSteps
