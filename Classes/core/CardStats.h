#pragma once

#include <cstdint>

namespace Common {
class StCardInfo;
}

// The stats a card has: a card kind's base stats in the card table
// (CardsItem), a held card's as the server reports them (Cards), and a
// fighter's in the local server's fight computer. One block under the same
// names everywhere, so code that reads a card's stats reads this shape.
struct CardStats
{
	// The protocol record's fields of the same names.
	static CardStats FromRecord(const Common::StCardInfo &msg);

	uint32_t quality = 0;
	uint32_t stage = 0;
	uint32_t race = 0;
	uint32_t atk = 0;
	uint32_t def = 0;
	uint32_t hp = 0;
	uint32_t gas = 0;
};
