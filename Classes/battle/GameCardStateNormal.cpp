/*
 * Watches the card's requestedState and hands over for attack, hurt, death or skill, while a
 * request for the normal state or an unlisted number leaves this state running.
 */
#include "Classes/battle/GameCardStateNormal.h"

#include "Classes/battle/GameCard.h"

void GameCardStateNormal::enter()
{
	card->stateType = GameCard::StateNormal;
}

eng::RefPtr<GameCardState> GameCardStateNormal::updateState()
{
	if(!card)
		return this;
	switch(card->requestedState)
	{
	case GameCard::StateAttack:
	case GameCard::StateHurt:
	case GameCard::StateDeath:
	case GameCard::StateSkill:
		return handOver(card->requestedState);
	default:
		return this;
	}
}
