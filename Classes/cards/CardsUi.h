#pragma once

#include "engine/ui/Widget.h"

#include <cstdint>
#include <string>

// What the card screens share when they fill their layouts.
namespace CardsUi {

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
// Runs `handler` when the widget `name` below `root` is tapped.
void OnTap(eng::Widget *root, const std::string &name, const char *file, eng::Widget::TapListener handler);

// The entry of `paths` for quality 1 to 4; empty for any other quality.
std::string OfQuality(uint32_t quality, const char *const (&paths)[4]);

// The message box with the language text of `key`.
void Notice(const std::string &key);
// Whether a reply's result says it was done (0). A result of 1 shows the
// notice `onOne`, any other the notice `onOther` (none when null); a reply
// without its result is not done and shows nothing.
bool Done(bool present, uint32_t result, const char *onOne, const char *onOther);

} // namespace CardsUi
