#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <string>

namespace eng {
class Layout;
class WidgetLayer;
} // namespace eng

// What the card screens share when they fill their layouts.
namespace CardsUi {

// A panel's layout `file` read and added to its widget layer: the root, or
// null (with the reader's log line) when the file cannot be read.
eng::RefPtr<eng::Layout> LoadRoot(eng::WidgetLayer *layer, const char *file);

// The widget of that name below `root`, or null with a log line naming the
// layout (`file`) and the widget, so a broken layout shows in the log
// rather than as a crash.
eng::Widget *Find(eng::Widget *root, const std::string &name, const char *file);
template <class T>
T *Find(eng::Widget *root, const std::string &name, const char *file)
{
	return dynamic_cast<T *>(Find(root, name, file));
}

// Sets the text of the label `name`, or the texture of the image `name`,
// when the layout has it; an empty path keeps the layout's texture.
void SetText(eng::Widget *root, const std::string &name, const std::string &text, const char *file);
void SetImage(eng::Widget *root, const std::string &name, const std::string &path, const char *file);
// The text in that colour.
void SetText(eng::Widget *root, const std::string &name, const std::string &text, const eng::Color3B &colour,
	const char *file);
// Shows or hides the widget `name`, when the layout has it.
void Show(eng::Widget *root, const std::string &name, bool shown, const char *file);
// Runs `handler` when the widget `name` below `root` is tapped.
void OnTap(eng::Widget *root, const std::string &name, const char *file, eng::Widget::TapListener handler);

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

// The message box with the language text of `key`.
void Notice(const std::string &key);
// Whether a reply's result says it was done (0). A result of 1 shows the
// notice `onOne`, any other the notice `onOther` (none when null); a reply
// without its result is not done and shows nothing.
bool Done(bool present, uint32_t result, const char *onOne, const char *onOther);

} // namespace CardsUi
