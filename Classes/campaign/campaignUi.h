#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Layout;
class WidgetLayer;
} // namespace eng

// What the campaign and activity screens share when they fill their layouts
// (on top of LayoutFill): the panel's screen, the energy check and item names.

// A panel's screen: the layout `file` added to the panel's widget layer,
// with its "btn_close" calling `close`. Null, with a log line, when the
// file cannot be read.
eng::RefPtr<eng::Layout> LoadPanelLayout(eng::WidgetLayer &into, const char *file,
	std::function<void(eng::Widget *)> close);

// True when the player has the `cost` energy of a fight; otherwise false,
// with a notice of the energy it takes.
bool CanPayEnergy(int32_t cost);

// The name of a list item cloned for the record `id`: "item_" + id.
std::string ItemName(uint32_t id);
