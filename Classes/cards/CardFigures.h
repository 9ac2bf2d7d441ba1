#pragma once

#include <cstddef>
#include <cstdint>

class Cards;

// The numbers the card screens show that take more than a field: pages of
// the collection's lists, a card's experience bar, what its next stage adds
// and whether it may advance, and whether the player holds a card kind.
// Computed in 64 bits, from the tables (the player level curve, the
// advancement steps) and the player's cards; the panels only draw them.
namespace CardFigures {

// The card screens' one order: formation cards first, by place from 5
// down, then the reserve from the best quality.
bool ComesFirst(const Cards &a, const Cards &b);

// Slots a page of the collection shows.
constexpr uint32_t SlotsPerPage = 4;
// Pages for `items` entries: exactly enough for them, and at least one.
uint32_t PageCount(size_t items);
// The last page there is when `page` lies beyond it.
uint32_t ClampPage(uint32_t page, uint32_t pageCount);

// The experience the card's level needs for the next; 0 when the level
// curve has no row for it.
uint32_t ExpNeeded(uint32_t level);
// The bar's per cent, 0 to 100; full when the level needs nothing more (the
// end of the curve).
int ExpPercent(uint32_t exp, uint32_t needed);

// Advancement: from this level, up to the top stage.
constexpr uint32_t AdvanceFromLevel = 6;
constexpr uint32_t TopStage = 20;
enum class Advance
{
	TooLow,  // below AdvanceFromLevel: the grey button
	Full,    // at the top stage
	Open,
};
Advance AdvanceOf(const Cards &card);

// What the card's next stage adds to each value at its level, beside the
// souls it needs; `next` false when the table has no next stage (the values
// are then 0).
struct StageGains
{
	bool next = false;
	uint32_t needSoul = 0;
	int64_t hp = 0;
	int64_t gas = 0;
	int64_t atk = 0;
	int64_t def = 0;
};
StageGains NextStageGains(const Cards &card);

// A gain as the card screens show it: "+" and the signed difference.
int64_t Difference(uint32_t after, uint32_t before);

// Whether the player holds a card of kind `cardId` (its card id, not its idx).
bool HoldsKind(uint32_t cardId);

} // namespace CardFigures
