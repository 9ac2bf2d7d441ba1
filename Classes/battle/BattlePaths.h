#pragma once

#include <string>

// Names formed from a printf pattern, as the battle's images, frames and
// sounds are named ("head%04d.png", "atk_%04d_%d.png").
namespace BattlePaths {

// Checked against the arguments by the compiler; cut at 127 characters.
std::string Format(const char *pattern, ...) __attribute__((format(printf, 1, 2)));

} // namespace BattlePaths
