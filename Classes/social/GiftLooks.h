#pragma once

#include "engine/base/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class ImageView;
class Layout;
class Text;
class Widget;
class WidgetLayer;
} // namespace eng

// What the events panels, the first-recharge panel and the daily reward
// share when they show rewards and their outcome.
namespace GiftLooks {

// A panel's layout `file`, added to `into`; null (the reader logs why) when
// it cannot be read.
eng::RefPtr<eng::Layout> AddLayout(eng::WidgetLayer &into, const char *file);
// `tap` runs on a tap of the widget `name` below `root`, from the layout
// `file`; a widget the layout lacks is logged.
void OnTap(eng::Widget *root, const char *name, const char *file, std::function<void(eng::Widget *)> tap);

// The reward frame and caption of an item quality (CardLooks::ItemLookOf:
// quality 4 is (255, 0, 255)); another quality, or a missing widget, keeps
// what the layout shows.
void StyleByQuality(eng::ImageView *frame, eng::Text *caption, int quality);

// A claim button enabled (bright, touchable, its normal image) or disabled
// (not bright, not touchable, its disabled image).
void SetClaimable(eng::Widget *button, bool claimable);

// A balance raised by what a reply granted, held at the top.
uint32_t Raised(uint32_t held, uint32_t granted);

// `text` cut to at most `bytes` bytes without splitting a character.
std::string Cut(const std::string &text, size_t bytes);

// The language text of `key` in the message box.
void Notice(const char *key);

} // namespace GiftLooks
