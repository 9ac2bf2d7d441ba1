/*
 * Runs a small state machine on the node's own updates. initAttr stores the cards, effect, sounds
 * and animation id and then enters the first phase through gotoNextState, which plays that phase's
 * sound. From there update calls one step method per phase, and each asks for the next numbered
 * frame and takes a missing one as the end of its series. The phases share tickCount, which the
 * step methods set back after a frame. applyEffect runs on entry into the hit phase, so the damage
 * lands before the first hit frame is drawn.
 */
#include "Classes/battle/GameCardSkill.h"

#include "Classes/battle/BattlePaths.h"
#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FightEffectHurtNumber.h"
#include "Classes/battle/FightScene.h"
#include "Classes/battle/GameCard.h"
#include "Classes/battle/GameCardPassiveSkill.h"
#include "Classes/core/SkillConfig.h"
#include "engine/actions/MoveTo.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

eng::RefPtr<GameCardSkill> GameCardSkill::create()
{
	return make<GameCardSkill>();
}

eng::SpriteFrame *GameCardSkill::PhaseFrame(const char *pattern, int animId, int number)
{
	return eng::SpriteFrameCache::getInstance().spriteFrameByName(BattlePaths::Format(pattern, animId, number));
}

bool GameCardSkill::init()
{
	if(!eng::Node::init())
		return false;
	atkSprite = eng::Sprite::create();
	hitSprite = eng::Sprite::create();
	flySprite = eng::Sprite::create();
	addChild(atkSprite);
	addChild(hitSprite);
	addChild(flySprite);
	scheduleUpdate();
	return true;
}

FightScene *GameCardSkill::battle() const
{
	// The first sound is played inside initAttr, before the caller has added this node to a layer,
	// so the scene is looked up through the attacker when there is one.
	return attacker ? FightScene::of(attacker) : FightScene::of(this);
}

void GameCardSkill::initAttr(int id, std::optional<FS_SkillInfo> hit, GameCard *from, GameCard *onto)
{
	skillId = id;
	effect = std::move(hit);
	attacker = from;
	target = onto;
	// A skill without a row has animation 0, whose frames no sheet holds:
	// every phase ends at once and the effect still lands.
	const Skills row = SkillConfig::GetInstance()->FindItem(static_cast<uint32_t>(skillId));
	animId = row.skill_texture;
	atkMusic = row.atk_music;
	flyMusic = row.fly_music;
	hitMusic = row.hit_music;
	if(attacker)
		atkSprite->setPosition(attacker->getPosition());
	if(target)
		hitSprite->setPosition(target->getPosition());
	// Must stay last: for an attacker in StateAttack this call already applies the effect, which
	// needs the cards, the effect and the sounds set above.
	gotoNextState(PhaseAtk);
}

void GameCardSkill::gotoNextState(int next)
{
	phase = next;
	// A full counter makes the next update show a frame at once, unless the caller sets it to 0
	// after this call.
	tickCount = ticksPerFrame;
	hitFrame = 1;
	// The normal attack shows its hit alone.
	if(attacker && attacker->stateType == GameCard::StateAttack)
	{
		atkSprite->setVisible(false);
		flySprite->setVisible(false);
		// Overrides the requested phase, so the switch below plays the hit sound and applies the
		// effect even when PhaseAtk was asked for.
		phase = PhaseHit;
	}
	switch(phase)
	{
	case PhaseAtk:
		playSound(atkMusic);
		break;
	case PhaseFly:
		playSound(flyMusic);
		if(attacker && target)
		{
			flySprite->setPosition(attacker->getPosition());
			eng::RefPtr<eng::Action> move = eng::MoveTo::create(FlyTime, target->getPosition());
			move->setTag(FlyMoveTag);
			flySprite->runAction(move);
		}
		break;
	case PhaseHit:
		playSound(hitMusic);
		applyEffect();
		break;
	default:
		break;
	}
}

void GameCardSkill::applyEffect()
{
	if(!effect || !target)
		return;
	// Health changes for every event, the counter included, because this comes before the switch
	// that may return early.
	target->updateHp(effect->hp);
	CardLayer *layer = CardLayer::of(target);
	auto number = [&](int style) {
		eng::RefPtr<FightEffectHurtNumber> shown = FightEffectHurtNumber::create(effect->damge, target->getPosition(), style);
		if(!layer || !shown)
			return;
		shown->setStruck({target->isPlayerSide, target->cardInfo.place});
		layer->addEffect(shown);
	};
	auto oneShot = [&](int id) {
		eng::RefPtr<GameCardPassiveSkill> animation = GameCardPassiveSkill::create();
		animation->iniAttr(id, target);
		if(layer)
			layer->addSkill(animation);
	};
	switch(effect->event)
	{
	case 1:
		number(FightEffectHurtNumber::StyleNormal);
		break;
	case 2:
		number(FightEffectHurtNumber::StyleSecond);
		break;
	case 3:
		// A counter: its animation alone, no number and no shake.
		oneShot(CounterSkill);
		return;
	case 4:
		number(FightEffectHurtNumber::StyleLarge);
		break;
	default:
		break;
	}
	// An effect that names a skill plays that skill's one-shot animation in place of the shake;
	// only an effect with skillid 0 sends the target into its hurt state and is kept as its last
	// effect.
	if(effect->skillid != 0)
		oneShot(effect->skillid);
	else
	{
		target->gotoStateHurt();
		target->setLastEffect(*effect);
	}
}

void GameCardSkill::playSound(const std::string &name) const
{
	if(FightScene *scene = battle())
		scene->sceneMusic.playSkillSoundEffect(name);
}

// Only counts and never resets: the caller sets tickCount to 0 after a frame. With ticksPerFrame
// 1, the update after a frame raises the counter from 0 to 1 and returns false, and the one after
// that returns true.
bool GameCardSkill::frameDue()
{
	if(tickCount != ticksPerFrame)
	{
		++tickCount;
		return false;
	}
	return true;
}

void GameCardSkill::update(float)
{
	switch(phase)
	{
	case PhaseAtk:
		updateAtk();
		break;
	case PhaseFly:
		updateMove();
		break;
	case PhaseHit:
		updateHit();
		break;
	default:
		break;
	}
}

void GameCardSkill::updateAtk()
{
	if(attacker)
		atkSprite->setPosition(attacker->getPosition());
	if(!frameDue())
		return;
	if(eng::SpriteFrame *frame = PhaseFrame(AtkFrames, animId, atkFrame))
		atkSprite->setDisplayFrame(frame);
	else
	{
		atkSprite->setVisible(false);
		gotoNextState(PhaseFly);
	}
	++atkFrame;
	// Also replaces the full counter gotoNextState has just set, so the first fly frame waits one
	// more update.
	tickCount = 0;
}

void GameCardSkill::updateMove()
{
	if(frameDue())
	{
		if(eng::SpriteFrame *frame = PhaseFrame(FlyFrames, animId, flyFrame))
			flySprite->setDisplayFrame(frame);
		else if(flyFrame == 1)
		{
			// No fly frames: straight on to the hit.
			flySprite->stopActionByTag(FlyMoveTag);
			flySprite->setVisible(false);
			gotoNextState(PhaseHit);
			tickCount = 0;
			return;
		}
		// Counts on past the last existing frame, which keeps the flyFrame == 1 test false, so a
		// missing later frame leaves the last picture up instead of cutting the flight short.
		++flyFrame;
		tickCount = 0;
	}
	// The last fly frame stays until the flight has ended.
	if(phase == PhaseFly && !flySprite->getActionByTag(FlyMoveTag))
	{
		flySprite->setVisible(false);
		gotoNextState(PhaseHit);
	}
}

void GameCardSkill::updateHit()
{
	if(!frameDue())
		return;
	if(eng::SpriteFrame *frame = PhaseFrame(HitFrames, animId, hitFrame))
	{
		hitSprite->setDisplayFrame(frame);
		++hitFrame;
		tickCount = 0;
		return;
	}
	hitSprite->setVisible(false);
	// The first animation of a skill to end brings its caster back.
	if(attacker && attacker->stateType == GameCard::StateSkill)
		attacker->goBackToNormalPosition();
	// May drop the last reference to this node, so no member may be touched after it.
	removeFromParentAndCleanup(true);
}
