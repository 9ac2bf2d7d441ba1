#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

// Conversions between texts and numbers, padded numbers, time and date texts,
// name shortening, quality styling and splitting. Stateless; safe on any thread.
namespace util {

// Texts to numbers with the C library's base-0 rules: 0x is hexadecimal, a
// leading 0 octal (010 is 8), no leading digits give 0.
int toInt(const std::string &text);
int toInt(const char *text);
unsigned int toUint(const std::string &text);
unsigned int toUint(const char *text);
int64_t toInt64(const std::string &text);
uint64_t toUint64(const std::string &text);
double toDouble(const std::string &text);

// Numbers to texts the way a default string stream writes them.
std::string toString(int value);
std::string toString(unsigned int value);
std::string toString(long value);
std::string toString(long long value);
std::string toString(unsigned long long value);
std::string toString(float value);
std::string toString(double value);
std::string toString(bool value);
// Right-aligned in at least `width` characters, padded with `fill` on the left
// (the sign counts as part of the number: -5, 3, '0' gives "0-5").
std::string toString(int value, int width, char fill);

// held + gained, held at the largest value rather than wrapping: balances
// and counts a reply raises.
uint32_t AddCapped(uint32_t held, uint32_t gained);

// "hh:mm:ss" of a count of seconds; whole days are dropped.
std::string FormatTime(int seconds);
// "YYYY-MM-DD hh:mm:ss" of seconds since 1970 in the device's local time.
std::string timetodate(long time);

// Moves a byte position back to the start of the UTF-8 character holding it;
// a position at or past the end stays.
size_t characterStart(const std::string &text, size_t position);

// A long name shortened for a label: more than 24 bytes keeps its first 18
// and adds "..."; the cut never splits a UTF-8 character.
std::string subString(const std::string &text);
std::string subString(const std::string &text, size_t position, size_t count);

// An item quality's colour (black outside 1 to 4) and frame (the red one
// outside 1 to 4), from CardLooks::ItemLookOf.
eng::Color3B GetColorByQuality(int quality);
std::string GetFrameByQuality(int quality);
const char *toChinese(const char *text);

// Lower case for the letters A to Z only; every other byte, UTF-8 included,
// stays as it is. Account and role names are kept this way.
std::string toLowerAscii(std::string text);

// Fills `out` with the pieces of `text` between separators. A separator in the
// first place starts nothing, and a text with no later separator gives no piece.
void StringSplit(std::string text, char separator, std::vector<std::string> &out);
// The first id of a reward list of the level tables ("3001|3013"), as the
// level screens and the local server both read it: the first piece split at
// "|", or the empty text when splitting gives none (a text without "|").
std::string GetReward(const std::string &text);

} // namespace util
