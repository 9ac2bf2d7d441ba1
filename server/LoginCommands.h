#pragma once

#include <cstdint>
#include <vector>

class CommandTable;

// The sign-in road on the local world: registration, sign-in, role
// creation with its random names, and entering the game with a role's
// whole state. A new role starts with its profession's card from the card
// table, a few reserve cards and the kit below.
namespace LoginCommands {

void Register(CommandTable &table);

// Registration refused: the world has had its registrations of this minute,
// or holds as many accounts as it keeps (LocalGameWorld::Options).
constexpr uint32_t TooManyRegistrationsError = 10301;
constexpr uint32_t WorldFullError = 10302;

struct KitPiece
{
	uint32_t id = 0;
	uint32_t num = 1;
};
// The four professions' cards.
const std::vector<uint32_t> &StartingCards();
// The card kinds every new role holds in reserve, beside its profession's
// card in the formation's first place.
const std::vector<uint32_t> &StartingReserve();
// One piece for each slot, in the bag.
const std::vector<KitPiece> &StartingEquipment();
const std::vector<KitPiece> &StartingItems();
constexpr uint32_t StartingGold = 10000;
constexpr uint32_t StartingMoney = 100;

} // namespace LoginCommands
