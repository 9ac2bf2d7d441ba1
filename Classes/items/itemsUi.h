#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace eng {
class ImageView;
class ScrollView;
class Widget;
} // namespace eng

// What the inventory, strengthening and shop screens share when they fill
// their layouts (on top of LayoutFill): the numbers rows carry, their lists,
// tab highlights and descriptions.

// The number a row or button carries as its user text.
uint32_t CarriedUid(const eng::Widget *widget);

// A page's list changes: the shown one hides at `hiddenZ`, the next one
// shows at `shownZ`; either may be missing.
void SwapLists(eng::ScrollView *shown, int hiddenZ, eng::ScrollView *next, int shownZ);
// The tab highlight: `old` goes, and a new image of `path` takes the
// tab's place in `tabs` at `z` (at the group's origin without a tab); null
// without a tab group.
eng::RefPtr<eng::ImageView> MoveHighlight(eng::Widget *tabs, eng::ImageView *old, eng::Widget *tab,
	const std::string &path, int z);
// A row's description: a label of `text` in an area of `size` at
// `position`, aligned left and top, in `colour`, added at `z`.
void AddDescription(eng::Widget *row, const std::string &text, const eng::Size &size, const eng::Vec2 &position,
	const eng::Color3B &colour, int z);
