#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

class CommonLayer;

namespace eng {
class ImageView;
class ScrollView;
class Text;
class Widget;
} // namespace eng

// What the inventory, strengthening and shop screens share when they fill
// their layouts: checked widget look-ups, the quality look of a piece and
// the player's balances.

// The widget of that name and kind below `root`, or null with a log line
// naming the layout (`file`) and the widget, so a broken layout shows in the
// log rather than as a crash.
eng::Widget *FindIn(eng::Widget *root, const char *name, const char *file);
template <class T>
T *FindIn(eng::Widget *root, const char *name, const char *file)
{
	return dynamic_cast<T *>(FindIn(root, name, file));
}

// The quality look of the inventory and strengthening screens on a row: the
// frame's image, the quality's name (when there is a label for it) and the
// colour of both labels. Any quality but 1 to 4 leaves the row as its
// template has it; so does a missing widget.
void ShowQuality(int quality, eng::ImageView *frame, eng::Text *qualityLabel, eng::Text *nameLabel);

// `text` on the label, when there is one.
void SetText(eng::Text *label, const std::string &text);
// Hidden and deaf to touches, or shown and touchable again.
void ShowWidget(eng::Widget *widget, bool shown);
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
// Closes a panel over the hub: the running hub's buttons show again.
// May free the panel.
void CloseOverHub(CommonLayer &panel);
