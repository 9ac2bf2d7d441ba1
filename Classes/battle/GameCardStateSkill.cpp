#include "Classes/battle/GameCardStateSkill.h"

#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/battle/GameCard.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

void GameCardStateSkill::enter()
{
	if(FightSceneLogic *logic = sceneLogic())
		logic->clearStepPending();
	card->stateType = GameCard::StateSkill;

	// Enemy cards first, then the player's, each in row order, once for
	// every effect that names it, each with the effect that names it.
	if(CardLayer *layer = cardLayer())
		for(const auto *row : {&layer->getEnemyGroup(), &layer->getPlayerGroup()})
			for(const auto &other : *row)
				for(const FS_SkillInfo &effect : card->getEffects())
					if(effect.target == other->cardInfo.idx)
						targets.push_back({other, effect});
	if(targets.empty())
	{
		card->gotoStateNormal();
		return;
	}

	card->runAction(eng::Sequence::create({
		card->stepToAttackPoint(),
		eng::CallFunc::create(this, &GameCardStateSkill::addSkillLogo),
		eng::DelayTime::create(static_cast<float>(logoWait)),
		eng::CallFunc::create(this, &GameCardStateSkill::addSkillAnim),
	}));
	card->setZOrder(GameCard::ActingZOrder);
}

eng::RefPtr<GameCardState> GameCardStateSkill::updateState()
{
	if(card && card->requestedState == GameCard::StateNormal)
		return handOver(GameCard::StateNormal);
	return this;
}

void GameCardStateSkill::addSkillLogo()
{
}

void GameCardStateSkill::addSkillAnim()
{
	if(!card)
		return;
	// Nothing to strike with: the step ends instead of waiting for a hit.
	card->goBackToNormalPosition();
}
