#include "Classes/cards/ReRollSpin.h"

#include <algorithm>

ReRollSpin::ReRollSpin(int cells, int laps, int target)
{
	cells = std::clamp(cells, 1, MaxCells);
	laps = std::clamp(laps, 1, 2);
	this->target = std::clamp(target, 0, cells - 1);

	const int total = laps * cells + this->target - cells;
	float wait = FirstWait;
	int position = 0;
	steps.push_back({0, wait});
	// Each pass lights every cell once, and the laps run out after the
	// second, so the loop ends within 2 * cells steps.
	for(int taken = 1;; ++taken)
	{
		const int lit = position;
		++position;
		if(total - taken <= SlowSteps)
		{
			wait += SlowBy;
			if(lit == this->target)
			{
				onTarget = true;
				return;
			}
		}
		if(position >= cells)
		{
			position = 0;
			if(--laps <= 0)
				return;
		}
		steps.push_back({position, wait});
	}
}
