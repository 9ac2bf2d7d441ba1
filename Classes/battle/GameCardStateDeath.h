#pragma once

#include "Classes/battle/GameCardState.h"

// The end of a card: its face gives way to the fallen picture, which fades
// out in 0.5 s; then the card is no longer alive and its row takes it away.
class GameCardStateDeath : public GameCardState
{
public:
	static constexpr const char *FallenFrame = "card-lose.png";
	static constexpr float FadeTime = 0.5f;

	explicit GameCardStateDeath(GameCard &card) : GameCardState(card) {}
	eng::RefPtr<GameCardState> updateState() override { return this; }

	void addDeathAnim();
	void removeCard();

protected:
	void enter() override;
};
