#include "Classes/battle/GameCard.h"

#include "Classes/battle/BattlePaths.h"
#include "Classes/battle/CardLayer.h"
#include "Classes/battle/GameCardState.h"
#include "Classes/core/CardsItemConfig.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace {

constexpr const char *HeadPattern = "ui/cardbigHead/head%04d.png";
constexpr const char *ShadowImage = "ui/fightscene/card_shadow.png";

// The card sheet's frame for a quality or a race; null for values without one.
const char *QualityFrame(int quality)
{
	switch(quality)
	{
	case 1:
		return "pic_card_white.png";
	case 2:
		return "pic_card_green.png";
	case 3:
		return "pic_card_bule.png";
	case 4:
	case 5:
	case 6:
		return "pic_card_purple.png";
	default:
		return nullptr;
	}
}

const char *RaceFrame(int race)
{
	static const char *const frames[] = {"pic_dun.png", "pic_zhan.png", "pic_chi.png", "pic_fa.png", "pic_liao.png"};
	return race >= 1 && race <= 5 ? frames[race - 1] : nullptr;
}

// An empty sprite that shows the frame when there is one.
eng::RefPtr<eng::Sprite> FrameSprite(const char *frame)
{
	return frame ? eng::Sprite::createWithSpriteFrameName(frame) : eng::Sprite::create();
}

} // namespace

eng::RefPtr<GameCard> GameCard::create()
{
	return make<GameCard>();
}

GameCard::GameCard() = default;

GameCard::~GameCard()
{
	if(currentState)
		currentState->detach();
}

void GameCard::cleanup()
{
	eng::Node::cleanup();
	if(currentState)
		currentState->detach();
	currentState = nullptr;
}

void GameCard::initAttr(const FS_CardInfo &info)
{
	cardInfo = info;
	maxHp = curHp = info.hp < 1 ? 0 : info.hp;

	bodyNode = eng::Node::create();
	addChild(bodyNode);

	frameSprite = FrameSprite(QualityFrame(info.quality));
	frameSprite->setPosition(0, 0);
	bodyNode->addChild(frameSprite);

	headSprite = eng::Sprite::create(BattlePaths::Format(HeadPattern, info.cardid));
	bodyNode->addChild(headSprite);

	raceIcon = FrameSprite(RaceFrame(info.race));
	raceIcon->setPosition(47, -66);
	bodyNode->addChild(raceIcon);

	hpBarEmpty = eng::Sprite::createWithSpriteFrameName("pic_blood_empty.png");
	hpBarFull = eng::Sprite::createWithSpriteFrameName("pic_blood_full.png");
	for(eng::Sprite *bar : {hpBarEmpty.get(), hpBarFull.get()})
	{
		bar->setAnchorPoint(eng::Vec2(0, 0.5f));
		bar->setPosition(-54, -66);
		bodyNode->addChild(bar);
	}
	showHpBar();

	levelLabel = eng::LabelAtlas::create(std::to_string(info.level), DigitAtlas, DigitWidth, DigitHeight, '0');
	levelLabel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
	levelLabel->setPosition(-45, 67);
	bodyNode->addChild(levelLabel);

	// A card id the table lacks gives an empty name.
	const std::string name = CardsItemConfig::GetInstance()->FindCards(static_cast<uint32_t>(info.cardid)).card_name;
	nameLabel = eng::Label::create(name, "Arial", 14);
	nameLabel->setPosition(0, -35);
	bodyNode->addChild(nameLabel);

	shadowSprite = eng::Sprite::create(ShadowImage);
	bodyNode->addChild(shadowSprite, -1);

	requestedState = StateNormal;
	if(currentState)
		currentState->detach();
	currentState = GameCardState::create(StateNormal, *this);

	headSprite->setPositionY(23);
	setZOrder(info.place);
	normalZOrder = info.place;
	scheduleUpdate();
}

void GameCard::setAttackSkill(int skillId, std::vector<FS_SkillInfo> list)
{
	attackSkillId = skillId;
	effects = std::move(list);
}

void GameCard::update(float)
{
	if(currentState)
		currentState = currentState->updateState();

	// The shadow falls further off while the card is lifted.
	const float scale = getScale();
	if(scale >= 1.0f && shadowSprite && frameSprite)
		shadowSprite->setPosition(frameSprite->getPositionX() - (scale - 1) * 100,
			frameSprite->getPositionY() - (scale - 1) * 50);
}

eng::RefPtr<eng::FiniteTimeAction> GameCard::stepToAttackPoint() const
{
	return eng::Spawn::create({
		eng::EaseSineOut::create(eng::MoveTo::create(0.5f, attackPoint)),
		eng::EaseSineOut::create(eng::RotateTo::create(0.5f, attackRotation)),
		eng::EaseSineOut::create(eng::ScaleTo::create(0.5f, CardLayer::cardAttackScale)),
	});
}

eng::RefPtr<eng::FiniteTimeAction> GameCard::moveToRest() const
{
	return eng::Spawn::create({
		eng::EaseSineOut::create(eng::MoveTo::create(0.3f, normalPosition)),
		eng::ScaleTo::create(0.3f, CardLayer::cardNormalScale),
		eng::RotateTo::create(0.3f, normalRotation),
	});
}

void GameCard::goBackToNormalPosition()
{
	if(getActionByTag(ReturnActionTag))
		return;
	eng::RefPtr<eng::Action> back = eng::Sequence::create({
		moveToRest(),
		eng::CallFunc::create(this, &GameCard::goBackStateToNormalState),
	});
	back->setTag(ReturnActionTag);
	returnPosition = normalPosition;
	returnRotation = normalRotation;
	runAction(back);
}

void GameCard::followRowLayout()
{
	if(eng::Action *running = getActionByTag(ReturnActionTag))
	{
		if(returnPosition == normalPosition && returnRotation == normalRotation)
			return;
		stopAction(running);
	}
	goBackToNormalPosition();
}

void GameCard::goBackStateToNormalState()
{
	setZOrder(normalZOrder);
	// A card its own skill brought down falls as it comes back, rather than
	// standing on with no health.
	gotoStateRest();
}

void GameCard::gotoStateRest()
{
	if(lastEffect && lastEffect->hp < 1)
		gotoStateDeath();
	else
		gotoStateNormal();
}

void GameCard::updateHp(int hp)
{
	curHp = hp < 1 ? 0 : hp;
	if(curHp > maxHp)
		maxHp = curHp;
	showHpBar();
}

void GameCard::showHpBar()
{
	if(hpBarFull)
		hpBarFull->setScaleX(maxHp > 0 ? static_cast<float>(curHp) / static_cast<float>(maxHp) : 0.0f);
}
