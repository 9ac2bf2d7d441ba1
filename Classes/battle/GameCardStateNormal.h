#pragma once

#include "Classes/battle/GameCardState.h"

// At rest in its row: hands over to whatever state the card is asked for.
class GameCardStateNormal : public GameCardState
{
public:
	explicit GameCardStateNormal(GameCard &card) : GameCardState(card) {}
	eng::RefPtr<GameCardState> updateState() override;

protected:
	void enter() override;
};
