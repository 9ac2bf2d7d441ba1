#pragma once

#include "Classes/battle/GameCardState.h"

// The normal attack: the card steps to its attack point, lunges at the
// first effect's target, strikes, and returns to its place. A card without
// a target on the other side goes back to rest at once.
class GameCardStateAttack : public GameCardState
{
public:
	explicit GameCardStateAttack(GameCard &card) : GameCardState(card) {}
	eng::RefPtr<GameCardState> updateState() override;

	// The strike, at the end of the lunge.
	void addAtkAnim();
	// The run is over: z order of its place, back to rest.
	void setToNormalState();

protected:
	void enter() override;

private:
	eng::RefPtr<GameCard> target;
};
