#pragma once

#include "Classes/battle/GameCardState.h"
#include "engine/base/Geometry.h"

// A struck card shakes: ten frames at random offsets of up to 15 points
// around where it stood, then back exactly there, and on to rest, or to its
// death when the hit left it below 1 HP. A second hit during the shake only
// replaces the last hit.
class GameCardStateHurt : public GameCardState
{
public:
	explicit GameCardStateHurt(GameCard &card) : GameCardState(card) {}
	eng::RefPtr<GameCardState> updateState() override;

	// One step of the shake.
	void updatRandomPosition();

protected:
	void enter() override;

private:
	eng::Vec2 savedPosition;
	int tickGap = 0;
	int tickCount = 0;
	int shakeSteps = 10;
	int shakeRange = 15;
};
