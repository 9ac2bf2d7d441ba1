#pragma once

#include "server/RoleItems.h"
#include "server/WorldRole.h"

#include <cstdint>

class CommandTable;

// Cultivation on the local world, the cards' section for the role the
// caller's session entered. A transfer consumes a spare card (out of the
// formation, level 3 or more, wearing nothing) and passes its experience,
// by the transfer type's share and pill, into another card, which levels by
// the player-level table and earns attribute points for each level. A
// cultivation proposal for a card is charged by its mode (points, pills,
// premium currency), drawn from the world's seeded source and kept until
// the player answers it; only an accepted one changes the card, and each is
// answered once.
namespace CardCommands {

void RegisterCultivation(CommandTable &table);

// Error numbers of the common error reply, in the cards' hundred; the
// collection's own run on from 10403, cultivation's from 10440.
// A transfer from a card into itself.
constexpr uint32_t TransferSameCardError = 10440;
// A transfer from a card in the formation: its place would stand empty.
constexpr uint32_t TransferFormationCardError = 10441;
// A transfer from a card below SourceMinLevel.
constexpr uint32_t TransferLevelError = 10442;
// A transfer from a card that wears equipment, which would go with it.
constexpr uint32_t TransferEquippedError = 10443;
// A mode that needs more attribute points than the card holds.
constexpr uint32_t AttributePointsError = 10444;
// An answer to no proposal: none waits for that card, or it was answered.
constexpr uint32_t NoProposalError = 10445;

// The results the client reads of 3055 and 3069.
constexpr uint32_t CultivationDone = 0;
// The transfer pill, or the cultivation pills, are short.
constexpr uint32_t PillsShort = 1;
constexpr uint32_t MoneyShort = 2;

constexpr uint32_t SourceMinLevel = 3;
// The attribute points a card earns for each level a transfer brings.
constexpr uint32_t PointsPerLevel = 5;

// The attribute types of a proposal: 1 health, 2 attack, 3 defence, 4 gas,
// as the card's training keeps them.
constexpr uint32_t AttributeTypes = RoleItems::Training::Types;

// What cultivation keeps for a role (role.parts).
struct CultivationState
{
	// The proposal waiting for its answer; one at most.
	bool pending = false;
	Common::StExpandCard proposal;
};
// An accepted proposal goes into the card's training (RoleItems::Train).

// Drops a proposal waiting for the card `idx`, which is going.
void ForgetProposal(WorldRole &role, uint32_t idx);

} // namespace CardCommands
