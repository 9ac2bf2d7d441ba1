
/*
 * Small helpers that turn a quality or icon name into an image path or colour, and a reply's
 * result into a yes or no plus a notice.
 */
#include "Classes/core/CardLooks.h"
#include "Classes/core/LayoutFill.h"

#include <algorithm>

namespace CardsUi {

std::string OfQuality(uint32_t quality, const char *const (&paths)[4])
{
	// Quality counts from 1, the array from 0: quality 3 picks paths[2].
	return quality >= 1 && quality <= 4 ? paths[quality - 1] : std::string();
}

std::string CardFramePath(int quality)
{
	static const char *const frames[] = {"ui/common/pic_card_white.png", "ui/common/pic_card_green.png",
		"ui/common/pic_card_bule.png", "ui/common/pic_card_purple.png"};
	// A negative quality becomes 0, which OfQuality answers with an empty path.
	return OfQuality(static_cast<uint32_t>(std::max(0, quality)), frames);
}

eng::Color3B SkillNameColour(int quality)
{
	return quality == 1 ? eng::Color3B(0, 0, 0) : CardLooks::Unpack(CardLooks::GetColorByQuality(quality));
}

std::string SkillIconPath(const std::string &icon)
{
	return "icon/skillIcon/" + icon + ".png";
}

std::string PortraitPath(const std::string &icon, const char *folder)
{
	return folder + icon + ".png";
}

bool Done(bool present, uint32_t result, const char *onOne, const char *onOther)
{
	if(!present)
		return false;
	if(result == 0)
		return true;
	const char *key = result == 1 ? onOne : onOther;
	if(key)
		LayoutFill::Notice(key);
	return false;
}

} // namespace CardsUi
