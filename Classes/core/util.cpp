/*
 * Gathers small helpers that keep no state between calls. Number parsing ends in the C library's
 * strtol, strtoul and strtod, and most number formatting in one stream template. Both
 * name-shortening forms cut through characterStart(), the quality helpers read the CardLooks
 * table, and GetReward() is the first piece that StringSplit() finds.
 */
#include "Classes/core/util.h"

#include "Classes/core/CardLooks.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <limits>
#include <sstream>

namespace util {

namespace {
template <class T>
std::string streamed(T value)
{
	std::ostringstream out;
	out << value;
	return out.str();
}
} // namespace

size_t characterStart(const std::string &text, size_t position)
{
	// UTF-8 continuation bytes have the top bits 10, so this steps back until a byte that starts a
	// character. In a text of three-byte characters, position 4 becomes 3.
	while(position > 0 && position < text.size() && (static_cast<unsigned char>(text[position]) & 0xC0) == 0x80)
		--position;
	return position;
}

uint32_t AddCapped(uint32_t held, uint32_t gained)
{
	// Compares with the room left instead of adding first, since the sum itself could wrap.
	return gained > std::numeric_limits<uint32_t>::max() - held ? std::numeric_limits<uint32_t>::max() : held + gained;
}

int toInt(const std::string &text)
{
	return toInt(text.c_str());
}

int toInt(const char *text)
{
	return static_cast<int>(std::strtol(text, nullptr, 0));
}

unsigned int toUint(const std::string &text)
{
	return toUint(text.c_str());
}

unsigned int toUint(const char *text)
{
	return static_cast<unsigned int>(std::strtoul(text, nullptr, 0));
}

int64_t toInt64(const std::string &text)
{
	return toInt(text);
}

uint64_t toUint64(const std::string &text)
{
	return toUint(text);
}

double toDouble(const std::string &text)
{
	return std::strtod(text.c_str(), nullptr);
}

std::string toString(int value)
{
	return streamed(value);
}

std::string toString(unsigned int value)
{
	return streamed(value);
}

std::string toString(long value)
{
	return streamed(value);
}

std::string toString(long long value)
{
	return streamed(value);
}

std::string toString(unsigned long long value)
{
	return streamed(value);
}

std::string toString(float value)
{
	return streamed(static_cast<double>(value));
}

std::string toString(double value)
{
	return streamed(value);
}

std::string toString(bool value)
{
	return value ? "true" : "false";
}

std::string toString(int value, int width, char fill)
{
	std::ostringstream out;
	out << std::setw(width) << std::setfill(fill) << value;
	return out.str();
}

std::string FormatTime(int seconds)
{
	// A countdown that ran past its end shows zero rather than minus signs.
	if(seconds < 0)
		seconds = 0;
	// 90061 seconds is a day, an hour, a minute and a second, and gives "01:01:01".
	int hours = seconds % 86400 / 3600;
	int minutes = seconds % 3600 / 60;
	return toString(hours, 2, '0') + ":" + toString(minutes, 2, '0') + ":" + toString(seconds % 60, 2, '0');
}

std::string timetodate(long time)
{
	time_t when = static_cast<time_t>(time);
	struct tm local = {};
	// Fills the caller's own struct, where localtime() would share one between threads.
	localtime_r(&when, &local);
	char text[128];
	std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
		local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
	return text;
}

std::string subString(const std::string &text)
{
	std::printf("%d hahah\n", static_cast<int>(text.size()));
	if(text.size() <= 24)
		return text;
	// With four-byte characters, byte 18 falls inside the fifth, so 16 bytes are kept before the
	// dots.
	return text.substr(0, characterStart(text, 18)) + "...";
}

std::string subString(const std::string &text, size_t position, size_t count)
{
	if(text.size() <= 24)
		return text;
	if(position >= text.size())
		return std::string();
	size_t start = characterStart(text, position);
	// count is compared with what remains, so a huge count means "to the end" and position + count
	// cannot overflow.
	size_t end = count < text.size() - position ? characterStart(text, position + count) : text.size();
	// Both ends may move back to the same character start, which leaves nothing to return.
	return end > start ? text.substr(start, end - start) : std::string();
}

eng::Color3B GetColorByQuality(int quality)
{
	const CardLooks::ItemLook *look = CardLooks::ItemLookOf(quality);
	return look ? look->colour : eng::Color3B(0, 0, 0);
}

std::string GetFrameByQuality(int quality)
{
	const CardLooks::ItemLook *look = CardLooks::ItemLookOf(quality);
	// The fallback is used unchecked, so the table must keep an entry for quality 4.
	return look ? look->frame : CardLooks::ItemLookOf(4)->frame;
}

const char *toChinese(const char *text)
{
	return text;
}

std::string toLowerAscii(std::string text)
{
	// An explicit range instead of tolower(), whose result depends on the locale.
	for(char &c : text)
		if(c >= 'A' && c <= 'Z')
			c = static_cast<char>(c - 'A' + 'a');
	return text;
}

void StringSplit(std::string text, char separator, std::vector<std::string> &out)
{
	// text is a copy, so the caller may even pass an element of out.
	out.clear();
	size_t n = text.size();
	size_t start = 0;
	for(size_t i = 0; i < n; ++i)
	{
		// "|a|b" gives "a" and "b". "a|b|" gives the same two, as no empty piece follows a final
		// separator, while "a||b" has an empty one in the middle.
		if(i == 0 && text[0] == separator)
			start = 1;
		else if(text[i] == separator)
		{
			out.push_back(text.substr(start, i - start));
			start = i + 1;
		}
		else if(i == n - 1 && !out.empty())
			out.push_back(text.substr(start));
	}
}

std::string GetReward(const std::string &text)
{
	std::vector<std::string> pieces;
	StringSplit(text, '|', pieces);
	return pieces.empty() ? std::string() : pieces.front();
}

} // namespace util
