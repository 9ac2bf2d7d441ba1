/*
 * Plays a skill on every card its effects name. enter pairs cards with effects, checks the
 * banner's pictures and starts a sequence that calls addSkillLogo, waits logoWait and then calls
 * addSkillAnim. The pairs are collected once at entry and kept in targets, so the later call-back
 * does not search the rows again.
 */
#include "Classes/battle/GameCardStateSkill.h"

#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/battle/BattlePaths.h"
#include "Classes/battle/FightEffectSkillLogo.h"
#include "Classes/battle/GameCard.h"
#include "Classes/battle/GameCardSkill.h"
#include "Classes/core/SkillConfig.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/TextureCache.h"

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
	// The list holds pairs, not distinct cards: two effects on one card and one on another give
	// three entries and three animations.
	if(targets.empty())
	{
		card->gotoStateNormal();
		return;
	}
	// Has to run before the sequence is built, because the delay takes its length from logoWait.
	CheckSkillLogoRes();

	// No step leads back to rest here: the first GameCardSkill to finish sends the caster back, as
	// it finds it in StateSkill.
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
	return handOverAtRest();
}

void GameCardStateSkill::CheckSkillLogoRes()
{
	const Skills row = SkillConfig::GetInstance()->FindItem(static_cast<uint32_t>(card->getAttackSkillId()));
	eng::TextureCache &textures = eng::TextureCache::getInstance();
	// The body picture is tried only when the name picture has loaded. If either fails, logoWait
	// is 0, which both skips the banner and removes the wait.
	const bool shown = textures.addImage(BattlePaths::Format(FightEffectSkillLogo::NamePattern, row.name_icon.c_str())) &&
		textures.addImage(BattlePaths::Format("icon/body/body%d.png", card->cardInfo.cardid));
	logoWait = shown ? FightEffectSkillLogo::lifeSpan : 0;
}

void GameCardStateSkill::addSkillLogo()
{
	if(!card || logoWait == 0)
		return;
	eng::RefPtr<FightEffectSkillLogo> banner = FightEffectSkillLogo::create();
	banner->initAttr(card->cardInfo.cardid, card->getAttackSkillId());
	if(CardLayer *layer = cardLayer())
		layer->addEffect(banner);
}

void GameCardStateSkill::addSkillAnim()
{
	if(!card)
		return;
	CardLayer *layer = cardLayer();
	for(const Target &struck : targets)
	{
		eng::RefPtr<GameCardSkill> animation = GameCardSkill::create();
		// Unlike the normal attack, the caster is in StateSkill, so each animation starts with its
		// own atk phase and strikes later.
		animation->initAttr(card->getAttackSkillId(), struck.effect, card, struck.card);
		if(layer)
			layer->addSkill(animation);
	}
}
