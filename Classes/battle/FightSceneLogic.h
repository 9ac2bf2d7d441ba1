#pragma once

#include "engine/scene/Node.h"

class FightScene;

// The battle's state machine: 0 loading the sheets, 1 the opening
// animation, 2 the approach (rows built, the player's row flies in), 3 the
// fight (one attack step 0.5 s after every card rests), 4 game over (the
// result panel). A child of its battle layer; it does nothing once it has
// left that layer.
class FightSceneLogic : public eng::Node
{
public:
	static constexpr int StateLoading = 0;
	static constexpr int StateBeginAnim = 1;
	static constexpr int StateApproach = 2;
	static constexpr int StateFighting = 3;
	static constexpr int StateGameOver = 4;

	static eng::RefPtr<FightSceneLogic> create();

	// State 0 at once; the first frame then loads the sheets and moves on.
	void gotoStateLoading();
	void gotoStateBeginAnim();
	// From the opening animation only; later calls change nothing.
	void gotoStateApproach();
	// Once: a second request, from the end of the list or the skip, does
	// nothing.
	void gotoStateGameOver();
	// Timer of the approach: the fight starts unless the battle is over.
	void gotoStateNormal(float dt);
	// Every frame in which all cards rest: schedules the next attack step
	// when the fight is on and none is pending.
	void updateFight(float dt);
	// Timer of a step: the card layer plays the next attack, unless the
	// battle ended while the step waited.
	void startFight(float dt);

	// An attacker that has taken its step clears the flag.
	void clearStepPending() { stepPending = false; }
	bool isStepPending() const { return stepPending; }
	int getState() const { return state; }

	bool init() override;
	void update(float dt) override;

private:
	FightScene *battle() const;

	int state = StateLoading;
	int approachTime = 3;
	bool stepPending = false;
	float attackInterval = 0.5f;
};
