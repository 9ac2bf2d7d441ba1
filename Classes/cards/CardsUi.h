#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <string>

// What the card screens share when they fill their layouts (on top of
// LayoutFill): the card looks of their own tables and the outcome of a reply.
namespace CardsUi {

// The entry of `paths` for quality 1 to 4; empty for any other quality.
std::string OfQuality(uint32_t quality, const char *const (&paths)[4]);

// A card's frame of quality 1 to 4, "ui/common/pic_card_<white|green|bule|
// purple>.png"; empty for any other.
std::string CardFramePath(int quality);
// A skill's name colour: black for quality 1, else the quality's colour;
// and its icon, "icon/skillIcon/" + icon + ".png".
eng::Color3B SkillNameColour(int quality);
std::string SkillIconPath(const std::string &icon);
// A card portrait of "ui/bigHead/" (or another folder) + icon + ".png".
std::string PortraitPath(const std::string &icon, const char *folder = "ui/bigHead/");

// Whether a reply's result says it was done (0). A result of 1 shows the
// notice `onOne`, any other the notice `onOther` (none when null); a reply
// without its result is not done and shows nothing.
bool Done(bool present, uint32_t result, const char *onOne, const char *onOther);

} // namespace CardsUi
