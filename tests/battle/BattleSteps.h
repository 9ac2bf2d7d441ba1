#pragma once

namespace Common {
class MsgFightBeginNotify;
}

// Road steps the features that start battles share in their tests.
namespace BattleSteps {

// A fight the server computed starts as a reply handler starts it: both
// sides become the player model's cards and go, with the report and the
// result, through PlayerCard's entry of the fight type (the spar's for 4,
// which carries no rewards). The battle runs from the next frame.
void StartFromReport(const Common::MsgFightBeginNotify &fight, int type);

} // namespace BattleSteps
