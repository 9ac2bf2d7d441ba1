/*
 * Turns card records, the level curve and the advancement table into the figures the screens draw.
 * It keeps no state: tables and held cards are read on each call, so a caller asks again after a
 * change.
 */
#include "Classes/cards/CardFigures.h"

#include "Classes/core/Cards.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/PlayLvUpConfig.h"
#include "Classes/core/PlayerCard.h"

#include <algorithm>

namespace CardFigures {

// Strict, so it suits std::sort: with equal place and quality neither card comes first.
bool ComesFirst(const Cards &a, const Cards &b)
{
	return a.place > b.place || (a.place == b.place && a.quality > b.quality);
}

uint32_t PageCount(size_t items)
{
	// Rounds up: 9 items give (9 + 3) / 4 = 3 pages, and 0 items give 0, which the clamp lifts to
	// 1.
	const size_t pages = (items + SlotsPerPage - 1) / SlotsPerPage;
	return static_cast<uint32_t>(std::clamp<size_t>(pages, 1, UINT32_MAX));
}

uint32_t ClampPage(uint32_t page, uint32_t pageCount)
{
	// Zero pages are caught first, since pageCount - 1 would wrap to the largest uint32_t.
	return pageCount == 0 ? 0 : std::min(page, pageCount - 1);
}

uint32_t ExpNeeded(uint32_t level)
{
	const std::map<uint32_t, PlayerLvUp> &curve = PlayLvUpConfig::GetInstance()->GetItems();
	auto row = curve.find(level);
	return row == curve.end() ? 0 : static_cast<uint32_t>(std::max(0, row->second.next_need));
}

int ExpPercent(uint32_t exp, uint32_t needed)
{
	if(needed == 0)
		return 100;
	// Multiplied in 64 bits, since exp * 100 can overflow 32; 150 of 400 gives 37, the fraction
	// dropped.
	return static_cast<int>(std::min<uint64_t>(uint64_t{exp} * 100 / needed, 100));
}

Advance AdvanceOf(const Cards &card)
{
	if(card.level < AdvanceFromLevel)
		return Advance::TooLow;
	return card.stage >= TopStage ? Advance::Full : Advance::Open;
}

StageGains NextStageGains(const Cards &card)
{
	const CardsItemConfig &table = *CardsItemConfig::GetInstance();
	const int quality = static_cast<int>(std::min<uint32_t>(card.quality, INT32_MAX));
	// The step table answers "the step after": the current stage's row is the
	// step after the one before; a new card (stage 0) has none.
	JinjieSoul current;
	if(card.stage >= 1 && card.stage <= TopStage)
		current = table.FindSouleStage(quality, static_cast<int>(card.stage) - 1);
	StageGains gains;
	if(card.stage >= TopStage)
		return gains;
	const JinjieSoul next = table.FindSouleStage(quality, static_cast<int>(card.stage));
	if(next.id == 0)
		return gains;
	// Level 1 earns no gain: at level 10, a step from 8 to 12 adds (12 - 8) * 9 = 36.
	const int64_t levels = std::max<int64_t>(0, int64_t{card.level} - 1);
	gains.next = true;
	gains.needSoul = next.needSoul;
	gains.hp = (int64_t{next.hp_add} - current.hp_add) * levels;
	gains.gas = (int64_t{next.gas_add} - current.gas_add) * levels;
	gains.atk = (int64_t{next.atk_add} - current.atk_add) * levels;
	gains.def = (int64_t{next.def_add} - current.def_add) * levels;
	return gains;
}

int64_t Difference(uint32_t after, uint32_t before)
{
	return int64_t{after} - int64_t{before};
}

bool HoldsKind(uint32_t cardId)
{
	const std::map<uint32_t, Cards> &cards = PlayerCard::GetAttribute()->cardMap;
	// The map is keyed by idx, so finding a kind means scanning the values.
	return std::any_of(cards.begin(), cards.end(),
		[cardId](const std::pair<const uint32_t, Cards> &held) { return held.second.cardid == cardId; });
}

} // namespace CardFigures
