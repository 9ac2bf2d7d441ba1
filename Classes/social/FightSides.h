#pragma once

#include "Classes/core/Cards.h"

#include <vector>

namespace Common {
class StCardInfo;
}

namespace google {
namespace protobuf {
template <typename T>
class RepeatedPtrField;
} // namespace protobuf
} // namespace google

// The two sides of a fight between players (the arena's and the spar's) as
// the battle takes them: the own cards by formation place, the opponent's as
// sent. False, with a log line naming `what`, when either side has no card,
// which no battle can play; the lists are then left empty.
bool TakeFightSides(const google::protobuf::RepeatedPtrField<Common::StCardInfo> &mine,
	const google::protobuf::RepeatedPtrField<Common::StCardInfo> &theirs, std::vector<Cards> &own,
	std::vector<Cards> &enemy, const char *what);
