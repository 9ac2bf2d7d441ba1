/*
 * Shows a damage number as a node that animates and removes itself. create stores the value,
 * position and style before init builds the digits and backing from them, and init then starts one
 * sequence that calls setTextOp and removeSelf in turn.
 */
#include "Classes/battle/FightEffectHurtNumber.h"

#include "Classes/battle/GameCard.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char *Backing = "ui/fightscene/fs_hurt_bg.png";
constexpr const char *SecondBacking = "ui/fightscene/fs_hurt_bg02.png";

} // namespace

eng::RefPtr<FightEffectHurtNumber> FightEffectHurtNumber::create(int value, const eng::Vec2 &position, int style)
{
	// The fields first: the init hook builds from them.
	eng::RefPtr<FightEffectHurtNumber> number = eng::RefPtr<FightEffectHurtNumber>::adopt(new FightEffectHurtNumber());
	number->value = value;
	number->position = position;
	number->style = style;
	if(!number->init())
		return nullptr;
	return number;
}

bool FightEffectHurtNumber::init()
{
	if(!eng::Node::init())
		return false;
	// A negative number would need a glyph the digits do not have.
	numberLabel = eng::LabelAtlas::create(std::to_string(static_cast<uint32_t>(value)), GameCard::DigitAtlas,
		GameCard::DigitWidth, GameCard::DigitHeight, '0');
	addChild(numberLabel);
	setPosition(position);
	const eng::Size size = numberLabel->getContentSize();
	// Moved back by half its size so that the digits sit around the node's origin, the point they
	// grow from: a label of 60 by 20 goes to (-30, -10).
	numberLabel->setPosition(-size.width / 2, -size.height / 2);
	setScale(0);

	// Only StyleSecond has its own picture; StyleLarge shares the normal one and differs in its
	// final scale.
	numberBg = eng::Sprite::create(style == StyleSecond ? SecondBacking : Backing);
	addChild(numberBg, -2);

	// The 0.2 s delay matches the fades that setTextOp starts on the children. Those run beside
	// this sequence, so without the delay the node would be gone before they could be seen.
	runAction(eng::Sequence::create({
		eng::EaseElasticOut::create(eng::ScaleTo::create(1.0f, getFinalScale())),
		eng::CallFunc::create(this, &FightEffectHurtNumber::setTextOp),
		eng::DelayTime::create(0.2f),
		eng::CallFunc::create(this, &FightEffectHurtNumber::removeSelf),
	}));
	return true;
}

void FightEffectHurtNumber::setTextOp()
{
	numberLabel->runAction(eng::FadeTo::create(0.2f, 0));
	numberBg->runAction(eng::FadeTo::create(0.2f, 0));
}

void FightEffectHurtNumber::removeSelf()
{
	// Has to be the last step: the parent may hold the last reference, so nothing should touch the
	// node after this.
	removeFromParentAndCleanup(true);
}
