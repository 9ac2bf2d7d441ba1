#pragma once

#include <cstdint>
#include <vector>

// The skill re-roll's spin over its ring of cells, worked out whole before
// it plays: the cells lit one by one clockwise from cell 0, each after its
// wait, one extra turn when it runs two laps, slowing over its last six
// steps, and stopping on the target cell. The re-roll panel plays it on
// engine actions.
class ReRollSpin
{
public:
	// The ring's most cells: its 24 places.
	static constexpr int MaxCells = 24;
	static constexpr float FirstWait = 0.05f;
	// Added to the wait over the last steps.
	static constexpr float SlowBy = 0.05f;
	// Steps before the end from which the spin slows.
	static constexpr int SlowSteps = 5;

	struct Step
	{
		int cell;
		// Seconds before the cell lights.
		float wait;
	};

	// A spin of `laps` (1 or 2) over a ring of `cells` cells (1 to MaxCells)
	// towards cell `target` (0 to cells - 1); values outside are brought in.
	ReRollSpin(int cells, int laps, int target);

	const std::vector<Step> &getSteps() const { return steps; }
	// Whether the last step lights the target; otherwise the laps ran out.
	bool endsOnTarget() const { return onTarget; }
	int getTarget() const { return target; }

private:
	std::vector<Step> steps;
	int target = 0;
	bool onTarget = false;
};
