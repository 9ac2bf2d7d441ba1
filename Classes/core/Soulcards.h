#pragma once

#include <cstdint>
#include <string>

namespace Common {
class StCardSoul;
}

// The souls the player holds of one card kind, with the card table's texts
// joined in. Kept in PlayerCard::soulMap under the soul id, which is the card
// kind id.
class Soulcards
{
public:
	// Takes soulid and num and, from the card table row of that kind, the
	// name, level, race, quality and icon; a kind the table lacks gives empty
	// texts and zeros.
	void paseMsg(const Common::StCardSoul &msg);

	uint32_t soulid = 0;
	uint32_t num = 0;
	std::string name;
	uint32_t level = 0;
	uint32_t race = 0;
	uint32_t quality = 0;
	std::string icon;
};
