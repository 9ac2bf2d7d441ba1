#pragma once

#include <cstdint>

class CommandTable;

// What the hub itself asks of the local world for the entered role: the
// tutorial step it reached, its base values, and the GM command box
// ("addgold N", "addmoney N" or "addenergy N" raises that value, held at
// the largest a balance can be rather than wrapping round), answered only by
// a world started with it (LocalGameWorld::Options::gm).
namespace HubCommands {

void Register(CommandTable &table);

// The world does not answer the GM command.
constexpr uint32_t GmOffError = 10201;

// The highest tutorial step the client reports.
constexpr uint32_t LastTutorialStep = 48;

} // namespace HubCommands
