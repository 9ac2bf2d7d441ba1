#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <string>

// How a card looks on every card screen, by quality (1 to 4) and race (1 to
// 5): its frame, its background, the colour and name of its quality and its
// race icon. The card feature offers them through PartnerLogic; the arena,
// friends and mail screens use them too, so they live here. Values outside
// the tables give the table's own fallback (a bare folder, an empty text or
// black). The recruiting and arena card backgrounds are other tables, kept
// by their screens.
namespace CardLooks {

// "ui/common/pic_cardbox_<gray|green|blue|red>.png"; any other quality gives
// the bare folder "ui/common/".
std::string GetIconFramePath(int quality);
// "ui/recruit/card-box-4.png" for quality 1 down to "card-box-1" for 4.
std::string getCardbgPath(int quality);
// The colour packed as r + g * 256 + b * 65536.
uint32_t GetColorByQuality(int quality);
// The packed colour as a label colour.
eng::Color3B Unpack(uint32_t packed);
// The quality's name from the language table.
std::string GetChinese(int quality);
// "ui/common/pic_<dun|zhan|chi|fa|liao>.png" for races 1 to 5.
std::string GetIconPath(int race);

// The quality look of the inventory, strengthening and event screens: the
// same frames and names, but quality 4 is (255, 0, 255). Null for any other
// quality, which leaves a row as its template has it.
struct ItemLook
{
	const char *frame;
	eng::Color3B colour;
	const char *nameKey;
};
const ItemLook *ItemLookOf(int quality);

} // namespace CardLooks
