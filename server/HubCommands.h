#pragma once

#include <cstdint>

class CommandTable;

// What the hub itself asks of the local world for the entered role: the
// tutorial step it reached, its base values, and the GM command box
// ("addgold N", "addmoney N" or "addenergy N" raises that value, held at
// the largest a balance can be rather than wrapping round).
namespace HubCommands {

void Register(CommandTable &table);

// The highest tutorial step the client reports.
constexpr uint32_t LastTutorialStep = 48;

} // namespace HubCommands
