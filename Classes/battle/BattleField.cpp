/*
 * Takes a snapshot of the running battle and turns it into text lines. OfRunningScene reads the
 * stage, both card rows and the children of the effect node into plain values, and lines() formats
 * those values without going back to the battle. ScreenLines joins the two steps. Since the
 * snapshot holds only copies, it can be kept after the battle has moved on, but it must be taken
 * again to see a change.
 */
#include "Classes/battle/BattleField.h"

#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FightEffectHurtNumber.h"
#include "Classes/battle/FightEffectSkillLogo.h"
#include "Classes/battle/FightScene.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/battle/GameCard.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/SkillConfig.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <cstdint>

namespace {

const char *StageName(int state)
{
	// A state without a name here gives "?", so a line can still be printed for it.
	switch(state)
	{
	case FightSceneLogic::StateLoading:
		return "loading";
	case FightSceneLogic::StateBeginAnim:
		return "opening";
	case FightSceneLogic::StateApproach:
		return "approach";
	case FightSceneLogic::StateFighting:
		return "fight";
	case FightSceneLogic::StateGameOver:
		return "over";
	default:
		return "?";
	}
}

const char *CardStateName(int state)
{
	switch(state)
	{
	case GameCard::StateNormal:
		return "normal";
	case GameCard::StateAttack:
		return "attack";
	case GameCard::StateHurt:
		return "hurt";
	case GameCard::StateDeath:
		return "death";
	case GameCard::StateSkill:
		return "skill";
	default:
		return "?";
	}
}

const char *Side(bool playerSide)
{
	return playerSide ? "player" : "enemy";
}

BattleField::Card Describe(const GameCard &card)
{
	BattleField::Card seen;
	seen.playerSide = card.isPlayerSide;
	seen.place = card.cardInfo.place;
	// A card without a name label gives an empty name, and one without a health bar gives a fill
	// of 0, so a half-built card can be described too.
	seen.name = card.getNameLabel() ? card.getNameLabel()->getString() : std::string();
	seen.hp = card.getCurHp();
	seen.maxHp = card.getMaxHp();
	seen.bar = card.getHpBarFull() ? card.getHpBarFull()->getScaleX() : 0;
	seen.state = card.stateType;
	return seen;
}

} // namespace

std::optional<BattleField> BattleField::OfRunningScene()
{
	FightScene *battle = FightScene::OnRunningScene();
	if(!battle)
		return std::nullopt;
	BattleField field;
	// A battle that has no scene logic yet is reported as loading.
	field.state = battle->getSceneLogic() ? battle->getSceneLogic()->getState() : FightSceneLogic::StateLoading;
	CardLayer *rows = battle->getCardLayer();
	if(!rows)
		return field;
	// The loop goes over the addresses of the rows, so neither is copied. The player's row comes
	// first, which fixes the order of the cards list.
	for(const auto *row : {&rows->getPlayerGroup(), &rows->getEnemyGroup()})
		for(const eng::RefPtr<GameCard> &card : *row)
			field.cards.push_back(Describe(*card));
	// Numbers and banners share this one node and are told apart by their class. A child of
	// another class is left out.
	for(eng::Node *shown : rows->getEffectNode()->getChildren())
	{
		if(auto *number = dynamic_cast<FightEffectHurtNumber *>(shown))
		{
			Number seen;
			seen.value = number->getValue();
			seen.style = number->getStyle();
			// Without a struck card, side and place keep their defaults, false and 0. Read them
			// only when struckKnown is set.
			if(const auto struck = number->getStruck())
			{
				seen.struckKnown = true;
				seen.playerSide = struck->playerSide;
				seen.place = struck->place;
			}
			field.numbers.push_back(seen);
		}
		else if(auto *banner = dynamic_cast<FightEffectSkillLogo *>(shown))
			field.banners.push_back(
				{SkillConfig::GetInstance()->FindItem(static_cast<uint32_t>(banner->getSkillId())).skill_name,
					CardsItemConfig::GetInstance()->FindCards(static_cast<uint32_t>(banner->getCardId())).card_name});
	}
	return field;
}

std::vector<std::string> BattleField::lines() const
{
	// Names are joined whole, never cut: they may be long and of many bytes.
	std::vector<std::string> shown;
	shown.push_back(std::string("battle [") + StageName(state) + "]");
	// The fill is rounded to a whole percent: a bar scaled to 0.8667 gives lround(86.67), shown as
	// 87%.
	for(const Card &card : cards)
		shown.push_back(std::string("  card ") + Side(card.playerSide) + " " + std::to_string(card.place) + " \"" +
			card.name + "\" hp " + std::to_string(card.hp) + "/" + std::to_string(card.maxHp) + " bar " +
			std::to_string(std::lround(card.bar * 100)) + "% [" + CardStateName(card.state) + "]");
	for(const Number &number : numbers)
	{
		// The digits show the number as the unsigned value it was given.
		std::string line = "  number " + std::to_string(static_cast<uint32_t>(number.value));
		if(number.struckKnown)
			line += std::string(" over ") + Side(number.playerSide) + " " + std::to_string(number.place);
		if(number.style != FightEffectHurtNumber::StyleNormal)
			line += " [style " + std::to_string(number.style) + "]";
		shown.push_back(line);
	}
	for(const Banner &banner : banners)
		shown.push_back("  banner \"" + banner.skill + "\" of \"" + banner.caster + "\"");
	return shown;
}

std::vector<std::string> BattleField::ScreenLines()
{
	// An empty list means that no battle runs, since a running one gives at least its stage line.
	const std::optional<BattleField> field = OfRunningScene();
	return field ? field->lines() : std::vector<std::string>();
}
