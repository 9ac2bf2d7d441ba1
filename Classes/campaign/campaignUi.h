#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Layout;
class WidgetLayer;
} // namespace eng

// What the campaign and activity screens share when they fill their layouts:
// checked widget lookups, the balances, item names and the reward pictures
// of a quality.

// The widget of that name and kind below `root`, or null with a log line
// naming the layout (`file`) and the widget, so a broken layout shows in the
// log rather than as a crash.
eng::Widget *FindInLayout(eng::Widget *root, const char *name, const char *file);
template <class T>
T *FindInLayout(eng::Widget *root, const char *name, const char *file)
{
	return dynamic_cast<T *>(FindInLayout(root, name, file));
}

// A panel's screen: the layout `file` added to the panel's widget layer,
// with its "btn_close" calling `close`. Null, with a log line, when the
// file cannot be read.
eng::RefPtr<eng::Layout> LoadPanelLayout(eng::WidgetLayer &into, const char *file,
	std::function<void(eng::Widget *)> close);

// The player's money and coins in the screen's "label_gold" and
// "label_copper" below `root` (from the layout `file`).
void ShowBalances(eng::Widget *root, const char *file);

// True when the player has the `cost` energy of a fight; otherwise false,
// with a notice of the energy it takes.
bool CanPayEnergy(int32_t cost);

// The name of a list item cloned for the record `id`: "item_" + id.
std::string ItemName(uint32_t id);

// The frame picture of an item quality 1 to 4; empty for any other quality,
// which keeps whatever frame the layout shows.
std::string QualityFrame(int quality);
// The label colour of an item quality 1 to 4; false for any other quality,
// which keeps the label's own colour.
bool QualityColour(int quality, eng::Color3B &colour);
