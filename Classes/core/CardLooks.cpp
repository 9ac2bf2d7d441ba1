/*
 * Maps quality and race numbers to picture paths, colours and language keys held in constant
 * tables. The numbers count from 1, so each look-up checks the range and then subtracts one to get
 * the index. The card quality functions share that check through RowOf and turn its null into
 * their own fallback.
 */
#include "Classes/core/CardLooks.h"

#include "Classes/core/LanguageConfig.h"

#include <array>

namespace CardLooks {
namespace {

constexpr const char *Folder = "ui/common/";

struct QualityRow
{
	const char *frame;
	const char *background;
	eng::Color3B colour;
	const char *nameKey;
};

// The row order is the quality order: index 0 is quality 1, so inserting a row shifts every
// quality after it.
constexpr std::array<QualityRow, 4> Qualities = {{
	{"pic_cardbox_gray.png", "ui/recruit/card-box-4.png", {119, 136, 153}, "COMMON"},
	{"pic_cardbox_green.png", "ui/recruit/card-box-3.png", {0, 255, 0}, "JINGLIANG"},
	{"pic_cardbox_blue.png", "ui/recruit/card-box-2.png", {0, 0, 255}, "EXCELLENT"},
	{"pic_cardbox_red.png", "ui/recruit/card-box-1.png", {230, 0, 230}, "LEGEND"},
}};

constexpr std::array<const char *, 5> RaceIcons = {
	"pic_dun.png", "pic_zhan.png", "pic_chi.png", "pic_fa.png", "pic_liao.png"};

constexpr std::array<ItemLook, 4> ItemQualities = {{
	{"ui/common/pic_cardbox_gray.png", {119, 136, 153}, "COMMON"},
	{"ui/common/pic_cardbox_green.png", {0, 255, 0}, "JINGLIANG"},
	{"ui/common/pic_cardbox_blue.png", {0, 0, 255}, "EXCELLENT"},
	{"ui/common/pic_cardbox_red.png", {255, 0, 255}, "LEGEND"},
}};

// Null below 1 and above 4, so callers test the result before reading a field.
const QualityRow *RowOf(int quality)
{
	if(quality < 1 || quality > static_cast<int>(Qualities.size()))
		return nullptr;
	return &Qualities[static_cast<size_t>(quality - 1)];
}

} // namespace

std::string GetIconFramePath(int quality)
{
	const QualityRow *row = RowOf(quality);
	return std::string(Folder) + (row ? row->frame : "");
}

std::string getCardbgPath(int quality)
{
	const QualityRow *row = RowOf(quality);
	return row ? row->background : "";
}

uint32_t GetColorByQuality(int quality)
{
	const QualityRow *row = RowOf(quality);
	if(!row)
		return 0;
	// Quality 4 is (230, 0, 230), which packs to 230 + 0 * 256 + 230 * 65536 = 15073510.
	return uint32_t(row->colour.r) + uint32_t(row->colour.g) * 256u + uint32_t(row->colour.b) * 65536u;
}

eng::Color3B Unpack(uint32_t packed)
{
	// Reverses the packing: 15073510 gives 230, 0, 230 again. Bits above the lowest 24 are
	// dropped.
	return {static_cast<uint8_t>(packed & 0xff), static_cast<uint8_t>((packed >> 8) & 0xff),
		static_cast<uint8_t>((packed >> 16) & 0xff)};
}

std::string GetChinese(int quality)
{
	const QualityRow *row = RowOf(quality);
	return row ? LanguageConfig::GetInstance()->FindLang(row->nameKey) : "";
}

std::string GetIconPath(int race)
{
	if(race < 1 || race > static_cast<int>(RaceIcons.size()))
		return "";
	return std::string(Folder) + RaceIcons[static_cast<size_t>(race - 1)];
}

const ItemLook *ItemLookOf(int quality)
{
	if(quality < 1 || quality > static_cast<int>(ItemQualities.size()))
		return nullptr;
	return &ItemQualities[static_cast<size_t>(quality - 1)];
}

} // namespace CardLooks
