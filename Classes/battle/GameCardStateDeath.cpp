/*
 * Swaps the card's body for a fading picture on entry and marks the card dead from the call-back
 * at the end of the fade.
 */
#include "Classes/battle/GameCardStateDeath.h"

#include "Classes/battle/GameCard.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"

void GameCardStateDeath::enter()
{
	card->stateType = GameCard::StateDeath;
	addDeathAnim();
}

void GameCardStateDeath::addDeathAnim()
{
	if(card->getBodyNode())
		card->getBodyNode()->setVisible(false);
	eng::RefPtr<eng::Sprite> fallen = eng::Sprite::createWithSpriteFrameName(FallenFrame);
	// Added to the card and not to its body, which has just been hidden and would hide its
	// children too.
	card->addChild(fallen, 1);
	fallen->runAction(eng::Sequence::create({
		eng::FadeTo::create(FadeTime, 0),
		eng::CallFunc::create(this, &GameCardStateDeath::removeCard),
	}));
}

void GameCardStateDeath::removeCard()
{
	if(card)
		card->alive = false;
}
