/*
 * Trims a message and judges it in a fixed order: empty, malformed or with controls, too long. A
 * text that is both malformed and too long is therefore Invalid.
 */
#include "Classes/core/MessageText.h"

#include <cstdint>

namespace MessageText {

namespace {

bool IsBlank(char c)
{
	return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// C0 controls but the line break, DEL, and the C1 controls (U+0080 to
// U+009F, written C2 80 to C2 9F).
bool HasControl(const std::string &text)
{
	for(size_t i = 0; i < text.size(); ++i)
	{
		// Where char is signed, bytes from 0x80 up would be negative and count as controls without
		// this cast.
		const auto byte = static_cast<unsigned char>(text[i]);
		if((byte < 0x20 && byte != '\n') || byte == 0x7F)
			return true;
		// No lower bound is needed because Check runs IsUtf8 first, so C2 is followed by 80 to BF.
		if(byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
			return true;
	}
	return false;
}

} // namespace

bool IsUtf8(const std::string &text)
{
	const size_t size = text.size();
	for(size_t i = 0; i < size;)
	{
		const auto lead = static_cast<unsigned char>(text[i]);
		size_t length = 0;
		uint32_t point = 0;
		if(lead < 0x80)
		{
			++i;
			continue;
		}
		// C0 and C1 could only begin overlong forms, so two-byte leads start at C2.
		if(lead >= 0xC2 && lead <= 0xDF)
		{
			length = 2;
			point = lead & 0x1Fu;
		}
		else if(lead >= 0xE0 && lead <= 0xEF)
		{
			length = 3;
			point = lead & 0x0Fu;
		}
		else if(lead >= 0xF0 && lead <= 0xF4)
		{
			length = 4;
			point = lead & 0x07u;
		}
		else
			return false;
		if(size - i < length)
			return false;
		for(size_t k = 1; k < length; ++k)
		{
			const auto next = static_cast<unsigned char>(text[i + k]);
			if((next & 0xC0) != 0x80)
				return false;
			// Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
			point = (point << 6) | (next & 0x3Fu);
		}
		// The shortest form only, and no surrogate halves.
		if((length == 3 && point < 0x800) || (length == 4 && point < 0x10000) || point > 0x10FFFF ||
			(point >= 0xD800 && point <= 0xDFFF))
			return false;
		i += length;
	}
	return true;
}

Verdict Check(const std::string &text, std::string &sent)
{
	size_t first = 0;
	size_t end = text.size();
	while(first < end && IsBlank(text[first]))
		++first;
	while(end > first && IsBlank(text[end - 1]))
		--end;
	sent = text.substr(first, end - first);
	if(sent.empty())
		return Verdict::Empty;
	if(!IsUtf8(sent) || HasControl(sent))
		return Verdict::Invalid;
	// Bytes are counted, not characters: 100 three-byte characters fit, 101 do not.
	if(sent.size() > MaxBytes)
		return Verdict::TooLong;
	return Verdict::Ok;
}

} // namespace MessageText
