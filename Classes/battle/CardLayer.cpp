/*
 * Builds and lays out both card rows and drives the battle's attack list. initCardArray creates
 * the cards, sorts each row by place and starts the player's fly-in. From then on update runs
 * every frame: it removes dead cards, closes the gaps and, when no card is busy, calls the scene
 * logic. updateFight is the step that takes the next entry from fightInfos and sends its card into
 * action, or ends the battle when the list is used up. fightIndex only moves forward, so an entry
 * is played or passed over once.
 */
#include "Classes/battle/CardLayer.h"

#include "Classes/battle/FSBackGround.h"
#include "Classes/battle/FightScene.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/battle/GameCard.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the cards stand before the layout: 182.5 apart from x 115, the
// player's at y 160, the enemy's at the top edge.
constexpr float FirstStartX = 115;
constexpr float StartSpacing = 182.5f;
constexpr float PlayerStartY = 160;
constexpr float EnemyStartY = 640;
// The row's middle card rests on the base line; a row of five spans 260 to 700.
constexpr float FirstRestX = 260;
constexpr float ScreenHeight = 640;
constexpr float ArcHeight = 100;
// The player's cards fly in from this far right of the layer.
constexpr float FlyInOffset = 1200;

eng::RefPtr<eng::FiniteTimeAction> SineOut(eng::FiniteTimeAction *action)
{
	return eng::EaseSineOut::create(action);
}

} // namespace

const eng::Vec2 CardLayer::PlayerAttackPoint(480, 180);
const eng::Vec2 CardLayer::EnemyAttackPoint(480, 500);

eng::RefPtr<CardLayer> CardLayer::create()
{
	return make<CardLayer>();
}

CardLayer *CardLayer::of(const eng::Node *node)
{
	return node ? node->findAncestor<CardLayer>() : nullptr;
}

bool CardLayer::init()
{
	if(!eng::Layer::init())
		return false;
	setZOrder(1);
	cardNode = eng::Node::create();
	skillNode = eng::Node::create();
	effectNode = eng::Node::create();
	addChild(cardNode, 0);
	addChild(skillNode, 1);
	addChild(effectNode, 2);
	// The whole playback hangs on this: without the frame update no dead card is removed and no
	// next step is asked for.
	scheduleUpdate();
	return true;
}

void CardLayer::update(float)
{
	updateCards();
}

GameCard *CardLayer::addCard(const FS_CardInfo &info, bool playerSide, size_t position)
{
	eng::RefPtr<GameCard> card = GameCard::create();
	card->isPlayerSide = playerSide;
	card->setPosition(FirstStartX + StartSpacing * static_cast<float>(position), playerSide ? PlayerStartY : EnemyStartY);
	card->initAttr(info);
	cardNode->addChild(card);
	(playerSide ? playerGroup : enemyGroup).push_back(card);
	// The row and cardNode both keep the card, so the plain pointer stays valid after the local
	// reference is gone.
	return card;
}

void CardLayer::initCardArray(std::vector<FS_CardInfo> player, std::vector<FS_CardInfo> enemy)
{
	for(size_t k = 0; k < player.size(); ++k)
		addCard(player[k], true, k);
	// The layout must come before the fly-in, which reads each card's shifted start position and
	// its rest position when it builds the actions.
	setPlayerGroupAttr();
	addAnimaForPlayerGorup();

	for(size_t k = 0; k < enemy.size(); ++k)
		addCard(enemy[k], false, k);
	setEnemyGroupAttr();

	// Both rows are sorted by now: the heads are those of the lowest places.
	FightScene *scene = FightScene::of(this);
	// Both rows must hold a card, because front() on an empty vector is undefined. With a side
	// empty, no heads are shown.
	if(scene && scene->getBackGround() && !playerGroup.empty() && !enemyGroup.empty())
		scene->getBackGround()->initHeadImage(playerGroup.front()->cardInfo.cardid,
			enemyGroup.front()->cardInfo.cardid);
}

void CardLayer::setPlayerGroupAttr()
{
	updatePlayerGroudAttr();
	// The start positions, spaced 182.5 apart, are centred on x 480.
	const float shift = StartSpacing / 2 * static_cast<float>(5 - static_cast<int>(playerGroup.size()));
	// With three cards the shift is 91.25 * 2 = 182.5, which moves x 115, 297.5 and 480 to 297.5,
	// 480 and 662.5.
	for(const auto &card : playerGroup)
		card->setPositionX(card->getPositionX() + shift);
}

void CardLayer::setEnemyGroupAttr()
{
	updateEnemyGroupAttr();
	// The enemy's row does not fly in.
	for(const auto &card : enemyGroup)
	{
		card->setPosition(card->normalPosition);
		card->setRotation(card->normalRotation);
	}
}

void CardLayer::updatePlayerGroudAttr()
{
	layOut(playerGroup, true);
}

void CardLayer::updateEnemyGroupAttr()
{
	layOut(enemyGroup, false);
}

void CardLayer::layOut(Row &row, bool playerSide)
{
	const size_t n = row.size();
	if(n == 0)
		return;
	// Cards of equal place keep their order.
	std::stable_sort(row.begin(), row.end(), [](const eng::RefPtr<GameCard> &a, const eng::RefPtr<GameCard> &b) {
		return a->cardInfo.place < b->cardInfo.place;
	});

	// The row is fanned around its middle, centred on x 480 for every size.
	const float d = static_cast<float>(5 - static_cast<int>(n));
	const float degreesToRadians = static_cast<float>(M_PI / 180);
	// Three cards give d = 2: rotations -5, 0 and 5 degrees at x 370, 480 and 590. The outer two
	// have a lift of 100 * sin(5°), about 8.7, so the player's stand at y 71.3 and the middle one
	// at 80. With more than five cards d turns negative and the row grows to both sides: six span
	// 205 to 755.
	for(size_t i = 0; i < n; ++i)
	{
		GameCard &card = *row[i];
		const float position = static_cast<float>(i);
		const float rotation = cardNormalRotateRate * position - 2 * cardNormalRotateRate +
			cardNormalRotateRate / 2 * d;
		const float x = FirstRestX + cardNormalSpace * position + cardNormalSpace / 2 * d;
		const double lift = ArcHeight * std::sin(static_cast<double>(std::fabs(rotation) * degreesToRadians));
		if(playerSide)
		{
			card.normalRotation = rotation;
			card.normalPosition = eng::Vec2(x, static_cast<float>(cardSpaceWithBounding - lift));
			card.attackPoint = PlayerAttackPoint;
		}
		else
		{
			// The enemy's fan is the player's mirrored: the rotation changes sign and the lift is
			// added, so the outer cards again lie nearer to their own screen edge, at y 568.7 for
			// the row of three.
			card.normalRotation = -rotation;
			card.normalPosition = eng::Vec2(x, static_cast<float>(ScreenHeight - cardSpaceWithBounding + lift));
			card.attackPoint = EnemyAttackPoint;
		}
		card.attackRotation = 0;
	}
}

void CardLayer::addAnimaForPlayerGorup()
{
	for(const auto &card : playerGroup)
	{
		// Saved before x is overwritten below, since the swoop has to end at this place.
		const eng::Vec2 start = card->getPosition();
		card->setRotation(-60);
		card->setScale(0);
		card->setPositionX(getPositionX() + FlyInOffset);
		const float delay = static_cast<float>(card->cardInfo.place) / 5.0f;
		eng::RefPtr<eng::FiniteTimeAction> swoop = eng::Sequence::create({
			eng::Spawn::create({
				SineOut(eng::ScaleTo::create(0.25f, cardAttackScale)),
				SineOut(eng::MoveTo::create(0.5f, eng::Vec2(start.x + 10, start.y))),
			}),
			SineOut(eng::MoveBy::create(0.5f, eng::Vec2(-10, 0))),
		});
		// The swoop takes 1 s: 0.5 s to a point 10 beyond the start position and 0.5 s back. The
		// turn upright is done after the first half. Then the card settles into its rest place in
		// 0.3 s, so a card of place 3 is there after 0.6 + 1 + 0.3 = 1.9 s.
		card->runAction(eng::Sequence::create({
			eng::DelayTime::create(delay),
			eng::Spawn::create({swoop, SineOut(eng::RotateTo::create(0.5f, 0))}),
			eng::DelayTime::create(0),
			eng::Spawn::create({
				SineOut(eng::MoveTo::create(0.3f, card->normalPosition)),
				SineOut(eng::RotateTo::create(0.3f, card->normalRotation)),
				SineOut(eng::ScaleTo::create(0.3f, cardNormalScale)),
			}),
		}));
	}
}

bool CardLayer::removeDead(Row &row, bool &allRest)
{
	bool lost = false;
	// The last card fills a freed slot and is visited in a later frame.
	for(size_t i = 0; i < row.size(); ++i)
	{
		// A counted reference, not a plain pointer: the slot is overwritten below while the card
		// is still needed for its removal from the scene.
		eng::RefPtr<GameCard> card = row[i];
		if(!card->alive)
		{
			row[i] = row.back();
			row.pop_back();
			card->removeFromParentAndCleanup(true);
			lost = true;
		}
		// A card taken out in this pass is counted as well, so if it was in any state but normal
		// the next step waits for a later frame.
		allRest = allRest && card->stateType == GameCard::StateNormal;
	}
	return lost;
}

void CardLayer::updateCards()
{
	// One flag for both rows: a single busy card on either side holds back the next attack. Empty
	// rows leave it true, so the battle still goes on to its end.
	bool allRest = true;
	if(removeDead(enemyGroup, allRest))
	{
		// removeDead breaks the row's order by moving the last card forward. The layout sorts it
		// again and computes new rest positions, and only then are the cards told to follow them.
		updateEnemyGroupAttr();
		for(const auto &card : enemyGroup)
			card->followRowLayout();
	}
	if(removeDead(playerGroup, allRest))
	{
		updatePlayerGroudAttr();
		for(const auto &card : playerGroup)
			card->followRowLayout();
	}
	if(!allRest)
		return;
	FightScene *scene = FightScene::of(this);
	if(scene && scene->getSceneLogic())
		scene->getSceneLogic()->updateFight(0);
}

void CardLayer::addEffect(eng::Node *node)
{
	effectNode->addChild(node);
}

void CardLayer::addSkill(eng::Node *node)
{
	skillNode->addChild(node);
}

GameCard *CardLayer::findAttacker(int idx) const
{
	GameCard *found = nullptr;
	for(const auto &card : enemyGroup)
		if(card->cardInfo.idx == idx)
			found = card;
	if(found)
		return found;
	for(const auto &card : playerGroup)
		if(card->cardInfo.idx == idx)
			found = card;
	return found;
}

void CardLayer::updateFight()
{
	FightScene *scene = FightScene::of(this);
	FightSceneLogic *logic = scene ? scene->getSceneLogic() : nullptr;
	// An entry whose attacker has left the field (or never stood on it) is
	// passed over, so the battle goes on with the next one.
	while(fightIndex >= 0 && static_cast<size_t>(fightIndex) < fightInfos.size())
	{
		const FS_FightInfo &entry = fightInfos[static_cast<size_t>(fightIndex)];
		// Advanced before the attacker is looked up, so an entry that is passed over is not tried
		// again. The log line subtracts 1 to name the entry just read.
		++fightIndex;
		GameCard *card = findAttacker(entry.attacker);
		if(!card)
		{
			eng::log("CardLayer: attacker %d is on neither side; attack %d passed over", entry.attacker,
				fightIndex - 1);
			continue;
		}
		if(entry.skillid == FS_FightInfo::NormalAttack)
			card->gotoStateAttack();
		else
			card->gotoStateSkill();
		card->setAttackSkill(entry.skillid, entry.effects);
		// One attack for each call; the next entry waits until every card rests again.
		return;
	}
	// Reached when the list is empty or used up, also when all the entries left were passed over.
	if(logic)
		logic->gotoStateGameOver();
}
