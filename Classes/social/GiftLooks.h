#pragma once

#include <cstdint>
#include <string>

namespace eng {
class Widget;
} // namespace eng

// What the events panels, the first-recharge panel and the daily reward
// share when they show rewards and their outcome.
namespace GiftLooks {

// A claim button enabled (bright, touchable, its normal image) or disabled
// (not bright, not touchable, its disabled image).
void SetClaimable(eng::Widget *button, bool claimable);

// `text` cut to at most `bytes` bytes without splitting a character.
std::string Cut(const std::string &text, size_t bytes);

} // namespace GiftLooks
