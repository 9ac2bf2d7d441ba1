#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

class GameCard;

// A one-shot animation on a card (a counter, or the skill an effect names):
// the skill's hit frames at the card's position, a new frame every second
// engine frame; it removes itself after the last.
class GameCardPassiveSkill : public eng::Node
{
public:
	static eng::RefPtr<GameCardPassiveSkill> create();

	void iniAttr(int skillId, GameCard *card);

	bool init() override;
	void update(float dt) override;

	int getAnimId() const { return animId; }

private:
	eng::RefPtr<eng::Sprite> sprite;
	eng::RefPtr<GameCard> card;
	int tickCount = 1;
	int ticksPerFrame = 1;
	int frameIndex = 1;
	int animId = 0;
};
