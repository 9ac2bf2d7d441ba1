#pragma once

#include <cstdint>
#include <vector>

namespace Common {
class StCopyInfo;
}

// One level reached in a chapter; stars 0 to 3, 0 for a level just unlocked.
struct Levels
{
	static constexpr uint32_t MaxStars = 3;

	uint32_t levelid = 0;
	uint32_t result = 0;
};

// The player's progress in one campaign chapter, kept in PlayerCard::fubenMap
// or PlayerCard::fubenEliteMap under its chapter id.
class LevelInfo
{
public:
	// Takes copyid and finished, then records each listed level in order
	// with addLevel.
	void paseMsg(const Common::StCopyInfo &msg);

	// The first entry with that level id takes the given stars, also fewer
	// than it had; a level not yet listed is appended at the end. More than
	// MaxStars is kept as MaxStars, which is all the screens can show.
	void addLevel(Levels level);
	// The first entry with that level id, or null when the chapter does not
	// list it; valid until the list changes.
	const Levels *FindLevel(uint32_t levelId) const;

	uint32_t copyid = 0;
	// 1 once the chapter's last level is cleared.
	uint32_t finished = 0;
	std::vector<Levels> levels;
};
