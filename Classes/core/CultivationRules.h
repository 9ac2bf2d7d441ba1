#pragma once

#include <cstdint>

// What cultivation charges and passes on, which the client mirrors in its
// own bookkeeping and the game server charges: a transfer's share of the
// source card's experience and its pill, and each cultivation mode's price.
// The cultivation screen and the local server both read them here, so the
// preview and the local charges never drift from what is charged.
namespace CultivationRules {

// Transfer types: 0 takes no pill, 1 and 2 one pill of their own kind.
constexpr uint32_t TransferTypes = 3;
// The levels whose experience a source card carries: 1 to this one.
constexpr uint32_t TableTop = 100;

// The experience a card at `level` holding `exp` carries: what the
// player-level table's levels below it took (those of 1 to TableTop; a
// requirement below 0 counts as none), plus its own.
uint64_t SourceTotal(uint32_t level, uint32_t exp);
// What a transfer of `type` passes of `total`: 60, 80 and 100 per cent for
// types 0, 1 and 2, cut toward zero; 0 for any other type.
uint64_t Pool(uint64_t total, uint32_t type);
// The item a transfer of `type` spends one of; 0 for type 0 and any other.
uint32_t PillOf(uint32_t type);

// Cultivation modes 1 to 4: attribute points of the card, cultivation pills
// (BagLogic::CultivationPill) and premium currency.
constexpr uint32_t Modes = 4;
struct ModeCost
{
	uint32_t points;
	uint32_t pills;
	uint32_t money;
	// The points are a condition (a card holding fewer cannot cultivate),
	// or taken only from a card that holds them.
	bool pointsRequired;
};
// Mode 1 to 4; null for any other.
const ModeCost *CostOf(uint32_t mode);
// The points a mode takes from a card holding `held`: a required price
// (which the card must hold), or the optional one when the card holds it.
uint32_t PointsTaken(const ModeCost &cost, uint32_t held);

} // namespace CultivationRules
