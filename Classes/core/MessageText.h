#pragma once

#include <cstddef>
#include <string>

// The one rule for a text one player leaves another, which the client checks
// before sending and the server again before filing it: blanks at both ends
// go, and what is left must be a non-empty, well-formed UTF-8 text without
// control characters (a line break is kept), of at most MaxBytes bytes, so
// a full mail box still fits one reply. Stateless; safe on any thread.
namespace MessageText {

constexpr size_t MaxBytes = 300;

enum class Verdict
{
	Ok,
	Empty,
	TooLong,
	Invalid,
};

// The verdict on `text`; `sent` is the trimmed text, the one to send or
// file, whatever the verdict.
Verdict Check(const std::string &text, std::string &sent);

// Whether `text` is well-formed UTF-8: no stray or missing continuation
// bytes, no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(const std::string &text);

} // namespace MessageText
