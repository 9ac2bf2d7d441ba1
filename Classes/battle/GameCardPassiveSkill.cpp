#include "Classes/battle/GameCardPassiveSkill.h"

#include "Classes/battle/GameCard.h"
#include "Classes/battle/GameCardSkill.h"
#include "Classes/core/SkillConfig.h"
#include "engine/scene/Sprite.h"

eng::RefPtr<GameCardPassiveSkill> GameCardPassiveSkill::create()
{
	return make<GameCardPassiveSkill>();
}

bool GameCardPassiveSkill::init()
{
	if(!eng::Node::init())
		return false;
	sprite = eng::Sprite::create();
	addChild(sprite);
	scheduleUpdate();
	return true;
}

void GameCardPassiveSkill::iniAttr(int skillId, GameCard *on)
{
	card = on;
	if(card)
		setPosition(card->getPosition());
	animId = SkillConfig::GetInstance()->FindItem(static_cast<uint32_t>(skillId)).skill_texture;
}

void GameCardPassiveSkill::update(float)
{
	if(tickCount != ticksPerFrame)
	{
		++tickCount;
		return;
	}
	eng::SpriteFrame *frame = GameCardSkill::PhaseFrame(GameCardSkill::HitFrames, animId, frameIndex);
	if(!frame)
	{
		sprite->setVisible(false);
		removeFromParentAndCleanup(true);
		return;
	}
	sprite->setDisplayFrame(frame);
	++frameIndex;
	tickCount = 0;
}
