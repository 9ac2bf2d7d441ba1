#include "Classes/battle/GameCardStateHurt.h"

#include "Classes/battle/GameCard.h"
#include "engine/platform/RandomSource.h"

namespace {

// A uniform draw in [0, 1) from the 31-bit generator.
float Draw()
{
	return static_cast<float>(eng::RandomSource::getInstance().next() / 2147483648.0);
}

} // namespace

void GameCardStateHurt::enter()
{
	card->stateType = GameCard::StateHurt;
	savedPosition = card->getPosition();
}

eng::RefPtr<GameCardState> GameCardStateHurt::updateState()
{
	if(!card)
		return this;
	updatRandomPosition();
	return handOverAtRest();
}

void GameCardStateHurt::updatRandomPosition()
{
	if(shakeSteps <= 0)
		return;
	if(tickCount != tickGap)
	{
		++tickCount;
		return;
	}
	const float dx = (Draw() * 2 - 1) * static_cast<float>(shakeRange);
	const float dy = (Draw() * 2 - 1) * static_cast<float>(shakeRange);
	card->setPosition(savedPosition.x + dx, savedPosition.y + dy);
	--shakeSteps;
	tickCount = 0;
	if(shakeSteps == 0)
	{
		card->setPosition(savedPosition);
		card->gotoStateRest();
	}
}
