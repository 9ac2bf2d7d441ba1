/*
 * Computes what cultivation and experience transfers cost and pass on, from fixed price arrays and
 * the player-level table. For a transfer, SourceTotal's result is the total that Pool takes a
 * share of.
 */
#include "Classes/core/CultivationRules.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/PlayLvUpConfig.h"

#include <algorithm>

namespace CultivationRules {

namespace {

constexpr uint64_t SharePercent[TransferTypes] = {60, 80, 100};
constexpr uint32_t Pills[TransferTypes] = {0, BagLogic::TransferPill, BagLogic::GreatTransferPill};

constexpr ModeCost Costs[Modes] = {
	{2, 5, 0, true},
	{20, 50, 0, true},
	{0, 0, 10, true},
	{30, 0, 100, false},
};

} // namespace

uint64_t SourceTotal(uint32_t level, uint32_t exp)
{
	uint64_t total = exp;
	// Level 0 is caught before the subtraction, which would wrap. A card at level 5 sums rows 1 to
	// 4.
	const uint32_t below = std::min(level > 0 ? level - 1 : 0, TableTop);
	for(const auto &[lv, row] : PlayLvUpConfig::GetInstance()->GetItems())
	{
		if(lv < 1 || lv > below)
			continue;
		total += static_cast<uint64_t>(std::max(0, row.next_need));
	}
	return total;
}

// Dividing first keeps the product small: 199 at type 1 gives 1 * 80 + 99 * 80 / 100 = 80 + 79 =
// 159.
uint64_t Pool(uint64_t total, uint32_t type)
{
	// In whole numbers: the same as the product in double precision cut toward
	// zero, for every total a card can carry.
	return type < TransferTypes ? total / 100 * SharePercent[type] + total % 100 * SharePercent[type] / 100 : 0;
}

uint32_t PillOf(uint32_t type)
{
	return type < TransferTypes ? Pills[type] : 0;
}

const ModeCost *CostOf(uint32_t mode)
{
	return mode >= 1 && mode <= Modes ? &Costs[mode - 1] : nullptr;
}

uint32_t PointsTaken(const ModeCost &cost, uint32_t held)
{
	return cost.pointsRequired || held >= cost.points ? cost.points : 0;
}

} // namespace CultivationRules
