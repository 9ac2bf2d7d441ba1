#pragma once

#include "Classes/core/CardStats.h"
#include "Classes/core/Goods.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Common {
class StCardInfo;
}

// One card the player holds, with the texts of the card table joined in.
// Copies share the three pieces the card wears: a change to a worn piece made
// through one copy is seen through every other, and the last copy to go
// releases the piece. Its stats (quality, stage, race, atk, def, hp, gas)
// are the shared CardStats block.
class Cards : public CardStats
{
public:
	// Takes the server's fields and the card table's texts. Each piece the
	// record carries becomes a new Goods; a slot it does not carry keeps the
	// piece the card had. A kind missing from the table gives empty texts.
	void paseMsg(const Common::StCardInfo &msg);

	uint32_t idx = 0;
	uint32_t cardid = 0;
	std::string name;
	uint32_t level = 0;
	uint32_t exp = 0;
	float critpro = 0;
	float parrypro = 0;
	uint32_t giftsskill = 0;
	// Formation place, 0 while in reserve.
	uint32_t place = 0;
	uint32_t fighting = 0;
	uint32_t isbag = 0;
	uint32_t attrvalue = 0;
	std::string icon;
	std::string icon_small;
	std::string body;
	std::string des;
	// The worn pieces of place 1, 2 and 3; empty when none is worn.
	std::shared_ptr<Goods> weapon;
	std::shared_ptr<Goods> clothes;
	std::shared_ptr<Goods> adder;
};

// A card as the record alone describes it: a slot the record leaves out is
// empty, so a piece taken off does not stay on the card.
Cards CardOf(const Common::StCardInfo &record);
