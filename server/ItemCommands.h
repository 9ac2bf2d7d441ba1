#pragma once

#include <cstdint>

class CommandTable;

// The inventory and the shop on the local world, for the role the caller's
// session entered: its whole lists of pieces and stacks; putting a piece on
// a card or taking it off (the piece records its wearer, the card its piece,
// and the card's numbers count the pieces it wears); strengthening a piece
// one level for the strengthening table's coins, up to the role's level and
// the piece's own top; using an item (the energy item, packs, chests drawn
// from the world's seeded source, bags of coins); buying a shop entry for
// premium currency. Every check comes before any change: a refusal changes
// nothing.
namespace ItemCommands {

void Register(CommandTable &table);

// Error numbers of the common error reply; the client shows the language
// text of each.
constexpr uint32_t NoSuchCardError = 10501;
constexpr uint32_t NoSuchPieceError = 10502;
constexpr uint32_t NotWearableError = 10503;
constexpr uint32_t NotWornError = 10504;
constexpr uint32_t WrongPositionError = 10505;
constexpr uint32_t NoSuchItemError = 10506;
constexpr uint32_t NotUsableError = 10507;
constexpr uint32_t EnergyFullError = 10508;
constexpr uint32_t VipLevelError = 10509;
constexpr uint32_t NotForSaleError = 10510;

} // namespace ItemCommands
