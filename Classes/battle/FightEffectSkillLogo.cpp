/*
 * Plays the banner that announces a skill. create gives an empty node, and initAttr must follow to
 * add the pictures, start their timed actions and schedule the removal. The steps are tied
 * together only by their delays: dimming first, then the slides and shine lines, then the flash.
 */
#include "Classes/battle/FightEffectSkillLogo.h"

#include "Classes/battle/BattlePaths.h"
#include "Classes/core/SkillConfig.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <climits>
#include <vector>

// One value shared by all banners. At 1 a banner is removed after 0.8 s, so a smaller share would
// cut into the shine lines, which arrive at 0.6 s.
int FightEffectSkillLogo::lifeSpan = 1;

eng::RefPtr<FightEffectSkillLogo> FightEffectSkillLogo::create()
{
	return make<FightEffectSkillLogo>();
}

FightEffectSkillLogo::FightEffectSkillLogo()
{
	eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(Sheet);
}

void FightEffectSkillLogo::initAttr(int cardId, int skillId)
{
	this->cardId = cardId;
	this->skillId = skillId;
	// Starts fully transparent and stops at an opacity of 180 out of 255, so the battle stays
	// dimly visible behind the banner.
	dimLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
	dimLayer->runAction(eng::FadeTo::create(0.1f, 180));
	addChild(dimLayer);

	logoBg = eng::Sprite::create(Backing);
	logoBg->setPosition(480, 320);
	logoBg->setOpacity(0);
	logoBg->runAction(eng::FadeTo::create(0.1f, 180));
	addChild(logoBg);

	// Kept in a local so that the name's character pointer stays valid while the path is formed.
	const Skills row = SkillConfig::GetInstance()->FindItem(static_cast<uint32_t>(skillId));
	nameImage = eng::Sprite::create(BattlePaths::Format(NamePattern, row.name_icon.c_str()));
	// The name comes in from the right and the body from the left, both between 0.1 and 0.3 s,
	// when the dimming is done.
	nameImage->setPosition(1200, 320);
	nameImage->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f),
		eng::EaseSineOut::create(eng::MoveTo::create(0.2f, eng::Vec2(720, 320)))}));
	addChild(nameImage);

	// The card id is padded to four digits: 57 gives "icon/body/body0057.png".
	bodyImage = eng::Sprite::create(BattlePaths::Format("icon/body/body%04d.png", cardId));
	bodyImage->setPosition(-300, 320);
	bodyImage->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f),
		eng::EaseSineOut::create(eng::MoveTo::create(0.2f, eng::Vec2(240, 320)))}));
	addChild(bodyImage);

	// The frame comes from the sheet the constructor added. The two lines run at heights 200 and
	// 440, each 120 points from the banner's middle at 320.
	shineLineLow = eng::Sprite::createWithSpriteFrameName("quan.png");
	setShineLineMove(shineLineLow, eng::Vec2(1500, 200));
	addChild(shineLineLow);
	shineLineHigh = eng::Sprite::createWithSpriteFrameName("quan.png");
	setShineLineMove(shineLineHigh, eng::Vec2(1500, 440));
	addChild(shineLineHigh);

	// The flash turns for the banner's whole life.
	flashSprite = eng::Sprite::create();
	flashSprite->setPosition(720, 320);
	std::vector<std::string> frames;
	for(int i = 1; i <= 4; ++i)
		frames.push_back(BattlePaths::Format("shan%02d.png", i));
	// The repeat count is so high that the animation does not end by itself; it stops when the
	// banner is removed. It begins at 0.3 s, as the name reaches the same spot.
	eng::RefPtr<eng::Animation> flash = eng::Animation::createWithFrameNames(frames, 0.1f, UINT_MAX);
	flash->setRestoreOriginalFrame(true);
	flashSprite->runAction(eng::Sequence::create({eng::DelayTime::create(0.3f),
		eng::Spawn::create({eng::Animate::create(flash), eng::ScaleTo::create(0.1f, 2.0f)})}));
	addChild(flashSprite);

	// The span is an integer, so it is converted before it is multiplied.
	scheduleOnce(&FightEffectSkillLogo::removeSelf, static_cast<float>(lifeSpan) * 0.8f);
}

void FightEffectSkillLogo::setShineLineMove(eng::Sprite *line, const eng::Vec2 &to)
{
	if(!line)
		return;
	line->setScale(0.5f);
	// With a goal of x 1500 the line starts at -500 and crosses the whole width in one sweep.
	line->setPosition(to.x - 2000, to.y);
	line->runAction(eng::Sequence::create({eng::DelayTime::create(0.1f), eng::MoveTo::create(0.5f, to)}));
}

void FightEffectSkillLogo::removeSelf(float)
{
	removeFromParentAndCleanup(true);
}
