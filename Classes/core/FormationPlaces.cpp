/*
 * Reads level and place pairs out of a text and tells whether a place is open at a level. IsOpen
 * gets its pairs from FromTable, which passes the row's text to Parse, and Parse lets ReadPair
 * judge each piece. Nothing is cached, so each IsOpen call parses the row again.
 */
#include "Classes/core/FormationPlaces.h"

#include "Classes/core/GameConfig.h"

#include <charconv>
#include <string_view>

namespace FormationPlaces {

namespace {

// The whole text as a decimal number, or false.
template <class Number>
bool ReadDecimal(std::string_view text, Number &value)
{
	if(text.empty())
		return false;
	const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
	// The end check rejects trailing characters such as "5x", and a number too large for the type
	// fails through ec.
	return read.ec == std::errc() && read.ptr == text.data() + text.size();
}

bool ReadPair(std::string_view piece, Opening &opening)
{
	const size_t colon = piece.find(':');
	if(colon == std::string_view::npos)
		return false;
	return ReadDecimal(piece.substr(0, colon), opening.level) && ReadDecimal(piece.substr(colon + 1), opening.place) &&
		opening.place >= 1 && opening.place <= Count;
}

} // namespace

std::vector<Opening> Parse(const std::string &value)
{
	// Every piece counts, the only one of a value without '|' too.
	std::vector<Opening> openings;
	std::string_view rest = value;
	while(true)
	{
		const size_t bar = rest.find('|');
		Opening opening;
		if(ReadPair(rest.substr(0, bar), opening))
			openings.push_back(opening);
		if(bar == std::string_view::npos)
			break;
		rest.remove_prefix(bar + 1);
	}
	return openings;
}

std::vector<Opening> FromTable()
{
	const gameConfig row = GameConfig::GetInstance()->Findvalue(GameConfig::FormationUnlockId);
	return row.id == 0 ? std::vector<Opening>() : Parse(row.value);
}

bool IsOpen(uint32_t place, uint32_t level)
{
	// With "1:1|5:2", place 2 is closed at level 4 and open at 5. Comparing in 64 bits keeps a
	// negative level below every player level.
	for(const Opening &opening : FromTable())
		if(opening.place == place && static_cast<int64_t>(opening.level) <= static_cast<int64_t>(level))
			return true;
	return false;
}

} // namespace FormationPlaces
