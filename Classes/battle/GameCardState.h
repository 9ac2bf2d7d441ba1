#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class CardLayer;
class FightSceneLogic;
class GameCard;

// One state of a battle card. The card holds its running state and, every
// frame, replaces it by what updateState returns: the state itself, or the
// new state it handed over to (whose entry actions have run). A state is the
// target of the action call-backs it starts on its card; once its card has
// let it go (handed over, or the card is gone) it does nothing more.
class GameCardState : public eng::Ref
{
public:
	// The state of that number for the card, its entry actions run; numbers
	// without a state give the normal state.
	static eng::RefPtr<GameCardState> create(int number, GameCard &card);

	virtual eng::RefPtr<GameCardState> updateState() = 0;
	// The card lets go of this state.
	void detach() { card = nullptr; }

protected:
	explicit GameCardState(GameCard &card) : card(&card) {}
	// The entry actions.
	virtual void enter() = 0;
	// The state of `number`, entered; this state is let go.
	eng::RefPtr<GameCardState> handOver(int number);
	// A card back at rest after acting or shaking: the normal state, or the
	// death of a card a hit left below 1 HP; this state otherwise.
	eng::RefPtr<GameCardState> handOverAtRest();
	// The battle around the card; null once the card has left it.
	CardLayer *cardLayer() const;
	FightSceneLogic *sceneLogic() const;

	// The owning card while it holds this state, else null.
	GameCard *card;
};
