/*
 * Formats a name through a fixed 128-byte buffer; a longer result loses its end.
 */
#include "Classes/battle/BattlePaths.h"

#include <cstdarg>
#include <cstdio>

namespace BattlePaths {

std::string Format(const char *pattern, ...)
{
	char text[128];
	va_list args;
	va_start(args, pattern);
	std::vsnprintf(text, sizeof(text), pattern, args);
	va_end(args);
	return text;
}

} // namespace BattlePaths
