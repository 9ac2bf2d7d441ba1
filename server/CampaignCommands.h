#pragma once

#include <cstdint>

class CommandTable;

// The campaign and the activity dungeons on the local world, for the role
// the caller's session entered: its chapter progress (normal and elite) and
// the fight of a reached level, which on a win charges its energy, records
// its stars and opens the next level, chapter and elite chapter (a loss costs
// nothing); the activity dungeons' levels with their tries left today, and
// their fights within the dungeon's hours of the local day, which use a try
// and their energy won or lost. A chapter or dungeon asks for the role level
// its row names. Chapters and levels come from the shipped tables; the fights
// are computed by the FightSimulator.
namespace CampaignCommands {

void Register(CommandTable &table);

// Error numbers of the common error reply; the client shows the language
// text of each.
constexpr uint32_t LevelLockedError = 10101;
constexpr uint32_t EnergyShortError = 10102;
constexpr uint32_t NoFormationError = 10103;
constexpr uint32_t DungeonClosedError = 10104;
constexpr uint32_t NoTriesError = 10105;
// The role is below the level its chapter or dungeon asks for.
constexpr uint32_t LevelTooLowError = 10106;

} // namespace CampaignCommands
