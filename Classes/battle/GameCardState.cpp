/*
 * Creates the states of a card and passes the card from one to the next. A running state calls
 * handOver or handOverAtRest from its updateState; these detach it, build the successor through
 * create and return it, already entered, for the card to hold.
 */
#include "Classes/battle/GameCardState.h"

#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FightScene.h"
#include "Classes/battle/GameCard.h"
#include "Classes/battle/GameCardStateAttack.h"
#include "Classes/battle/GameCardStateDeath.h"
#include "Classes/battle/GameCardStateHurt.h"
#include "Classes/battle/GameCardStateNormal.h"
#include "Classes/battle/GameCardStateSkill.h"

eng::RefPtr<GameCardState> GameCardState::create(int number, GameCard &card)
{
	GameCardState *state = nullptr;
	switch(number)
	{
	case GameCard::StateAttack:
		state = new GameCardStateAttack(card);
		break;
	case GameCard::StateHurt:
		state = new GameCardStateHurt(card);
		break;
	case GameCard::StateDeath:
		state = new GameCardStateDeath(card);
		break;
	case GameCard::StateSkill:
		state = new GameCardStateSkill(card);
		break;
	default:
		state = new GameCardStateNormal(card);
		break;
	}
	// The creator's reference goes to the card, which holds its state.
	eng::RefPtr<GameCardState> entered = eng::RefPtr<GameCardState>::adopt(state);
	// Called on the finished object, since a virtual call from the base constructor would not
	// reach the derived enter.
	entered->enter();
	return entered;
}

eng::RefPtr<GameCardState> GameCardState::handOver(int number)
{
	GameCard *owner = card;
	if(!owner)
		return this;
	// Clears card, hence the copy in owner. It comes before create so that call-backs still
	// pending on the old state find no card and do nothing.
	detach();
	return create(number, *owner);
}

eng::RefPtr<GameCardState> GameCardState::handOverAtRest()
{
	// Requests for attack, hurt or skill are not taken up here, so an acting or shaking card
	// finishes first.
	if(card && (card->requestedState == GameCard::StateNormal || card->requestedState == GameCard::StateDeath))
		return handOver(card->requestedState);
	return this;
}

CardLayer *GameCardState::cardLayer() const
{
	return CardLayer::of(card);
}

FightSceneLogic *GameCardState::sceneLogic() const
{
	FightScene *scene = FightScene::of(card);
	return scene ? scene->getSceneLogic() : nullptr;
}
