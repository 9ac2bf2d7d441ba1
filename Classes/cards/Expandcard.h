#pragma once

#include <cstdint>

namespace Common {
class StExpandCard;
}

// A cultivation proposal as the server made it: `attrtype1` rises by
// `value1`, `attrtype2` changes by `value2` (either sign); attribute types
// are 1 to 4 (health, attack, defence, gas).
struct Expandcard
{
	void paseMsg(const Common::StExpandCard &msg);

	uint32_t cardidx = 0;
	uint32_t attrtype1 = 0;
	int32_t value1 = 0;
	uint32_t attrtype2 = 0;
	int32_t value2 = 0;
	uint32_t skillid = 0;
};
