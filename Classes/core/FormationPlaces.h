#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The five places of the formation and the player level each opens at, as
// the general table's row GameConfig::FormationUnlockId gives them:
// "level:place" pairs joined by '|' ("1:1|5:2|10:3"). The formation screen
// draws the open places from it and the game server accepts moves only into
// them, so both read it here.
namespace FormationPlaces {

constexpr uint32_t Count = 5;

struct Opening
{
	int32_t level = 0;
	uint32_t place = 0;
};

// Every well-formed pair of `value`, in order. A value of one pair counts;
// a piece without ':', with a side that is no decimal number, or naming a
// place outside 1 to 5 is skipped.
std::vector<Opening> Parse(const std::string &value);
// The pairs of the shipped row; none when the table lacks it.
std::vector<Opening> FromTable();
// True when a pair of the row opens `place` at `level` or below.
bool IsOpen(uint32_t place, uint32_t level);

} // namespace FormationPlaces
