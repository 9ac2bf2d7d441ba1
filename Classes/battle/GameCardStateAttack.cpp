/*
 * Drives one normal attack as a single action sequence on the card. enter picks the target and
 * starts the sequence, whose call-backs come back to addAtkAnim at the end of the lunge and to
 * setToNormalState at the end of the return. updateState keeps this state until the card requests
 * normal or death.
 */
#include "Classes/battle/GameCardStateAttack.h"

#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/battle/GameCard.h"
#include "Classes/battle/GameCardSkill.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

void GameCardStateAttack::enter()
{
	card->stateType = GameCard::StateAttack;
	if(FightSceneLogic *logic = sceneLogic())
		logic->clearStepPending();

	// The target is the first effect's card on the other side.
	CardLayer *layer = cardLayer();
	const auto &effects = card->getEffects();
	if(layer && !effects.empty())
		for(const auto &other : card->isPlayerSide ? layer->getEnemyGroup() : layer->getPlayerGroup())
			if(other->cardInfo.idx == effects.front().target)
			{
				target = other;
				break;
			}
	if(!target)
	{
		card->gotoStateNormal();
		return;
	}

	// Read once at entry, so the lunge goes to where the target stood then, even if it moves
	// meanwhile.
	const eng::Vec2 strikeAt = target->getPosition();
	card->runAction(eng::Sequence::create({
		card->stepToAttackPoint(),
		eng::DelayTime::create(0.1f),
		eng::Spawn::create({
			eng::EaseSineIn::create(eng::MoveTo::create(0.2f, strikeAt)),
			eng::ScaleTo::create(0.2f, CardLayer::cardNormalScale),
		}),
		eng::CallFunc::create(this, &GameCardStateAttack::addAtkAnim),
		card->moveToRest(),
		eng::CallFunc::create(this, &GameCardStateAttack::setToNormalState),
	}));
	card->setZOrder(GameCard::ActingZOrder);
}

eng::RefPtr<GameCardState> GameCardStateAttack::updateState()
{
	return handOverAtRest();
}

void GameCardStateAttack::addAtkAnim()
{
	if(!card || !target)
		return;
	eng::RefPtr<GameCardSkill> strike = GameCardSkill::create();
	// The card is still in StateAttack, so initAttr goes straight to the hit phase and the damage
	// lands within this call, before the layer receives the node. Only the first effect is used.
	strike->initAttr(card->getAttackSkillId(), card->getEffects().front(), card, target);
	if(CardLayer *layer = cardLayer())
		layer->addSkill(strike);
}

void GameCardStateAttack::setToNormalState()
{
	if(card)
		card->goBackStateToNormalState();
}
