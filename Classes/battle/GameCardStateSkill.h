#pragma once

#include "Classes/battle/FS_SkillInfo.h"
#include "Classes/battle/GameCardState.h"

#include <vector>

// A skill: the card steps to its attack point, shows the skill's banner
// when its images exist, then starts one animation per effect on the card
// that effect names. The caster returns to rest when the first animation
// has struck; a skill that names no card on the field returns at once.
class GameCardStateSkill : public GameCardState
{
public:
	// One struck card and the effect that names it.
	struct Target
	{
		eng::RefPtr<GameCard> card;
		FS_SkillInfo effect;
	};

	explicit GameCardStateSkill(GameCard &card) : GameCardState(card) {}
	eng::RefPtr<GameCardState> updateState() override;

	// The banner waits when the skill's name picture and the caster's body
	// picture both exist.
	void CheckSkillLogoRes();
	void addSkillLogo();
	void addSkillAnim();

protected:
	void enter() override;

private:
	std::vector<Target> targets;
	int logoWait = 0;
};
