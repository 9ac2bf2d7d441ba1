/*
 * Moves the card to a new random offset on each due update, counting shakeSteps down, and requests
 * rest at zero, which the same updateState then acts on.
 */
#include "Classes/battle/GameCardStateHurt.h"

#include "Classes/battle/GameCard.h"
#include "engine/platform/RandomSource.h"

namespace {

float Draw()
{
	return static_cast<float>(eng::RandomSource::getInstance().nextUnit());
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
	// Maps a draw to both sides of zero: 0.75 gives (1.5 - 1) * 15 = 7.5 points, 0.5 gives 0.
	const float dx = (Draw() * 2 - 1) * static_cast<float>(shakeRange);
	const float dy = (Draw() * 2 - 1) * static_cast<float>(shakeRange);
	card->setPosition(savedPosition.x + dx, savedPosition.y + dy);
	--shakeSteps;
	tickCount = 0;
	if(shakeSteps == 0)
	{
		// Replaces the offset set just above, so the tenth step shows the card in its saved place.
		card->setPosition(savedPosition);
		card->gotoStateRest();
	}
}
