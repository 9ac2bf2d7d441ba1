#pragma once

#include <cstdint>
#include <string>

namespace Common {
class StItemObj;
}

// One stack of a material or usable item, with the item table's name and
// description joined in. Kept by value in PlayerCard::cailiaoMap.
class Cailiao
{
public:
	// Takes the server's fields, the item table's name and info, and pid and
	// pval of the stack's last parameter (both 0 without parameters).
	void paseMsg(const Common::StItemObj &msg);

	uint32_t uid = 0;
	uint32_t id = 0;
	// Unsigned like the server's count.
	uint32_t num = 0;
	uint32_t color = 0;
	uint32_t exptime = 0;
	std::string name;
	std::string info;
	uint32_t pid = 0;
	uint32_t pval = 0;
};

// The stack of a record.
Cailiao StackOf(const Common::StItemObj &record);
