#pragma once

#include <cstdint>
#include <string>

namespace Common {
class StEquipInfo;
}

// One piece of equipment the player holds, with the names of the equipment
// table joined in. Kept by value in the equipment maps of PlayerCard; a card
// shares the pieces it wears (see Cards).
class Goods
{
public:
	// Takes the server's fields and the equipment table's name, quality and
	// icon; a kind the table lacks leaves the texts empty and quality 0.
	void paseMsg(const Common::StEquipInfo &msg);

	uint32_t uid = 0;
	uint32_t id = 0;
	std::string name;
	int32_t quality = 0;
	uint32_t level = 0;
	// 1 weapon, 2 clothes (armour), 3 adder (talisman).
	uint32_t place = 0;
	uint32_t fighting = 0;
	// Kind and idx of the card wearing it, 0 when nobody does.
	uint32_t cardid = 0;
	uint32_t cardidx = 0;
	uint32_t atk = 0;
	uint32_t def = 0;
	uint32_t hps = 0;
	uint32_t gas = 0;
	std::string icon;
};

// The piece of a record.
Goods PieceOf(const Common::StEquipInfo &record);
