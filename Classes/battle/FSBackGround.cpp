/*
 * Shows one fixed backdrop and two head pictures; each method first removes the sprites of its
 * previous call, so it can run again without stacking pictures.
 */
#include "Classes/battle/FSBackGround.h"

#include "Classes/battle/BattlePaths.h"
#include "engine/scene/Sprite.h"

eng::RefPtr<FSBackGround> FSBackGround::create()
{
	return make<FSBackGround>();
}

void FSBackGround::initAttr(int)
{
	if(bgSprite)
		bgSprite->removeFromParentAndCleanup(true);
	bgSprite = eng::Sprite::create(Picture);
	bgSprite->setAnchorPoint(eng::Vec2(0, 0));
	bgSprite->setPosition(0, 0);
	addChild(bgSprite);
}

void FSBackGround::initHeadImage(int ownCardId, int enemyCardId)
{
	for(eng::Sprite *old : {playerHead.get(), enemyHead.get()})
		if(old)
			old->removeFromParentAndCleanup(true);
	// The id is padded to four digits: card 42 loads "ui/bigHead/head0042.png", and a longer id
	// keeps all its digits.
	playerHead = eng::Sprite::create(BattlePaths::Format("ui/bigHead/head%04d.png", ownCardId));
	playerHead->setPosition(80, 120);
	addChild(playerHead, -1);
	enemyHead = eng::Sprite::create(BattlePaths::Format("ui/bigHead/head%04d.png", enemyCardId));
	enemyHead->setPosition(880, 520);
	addChild(enemyHead, -1);
}
