#pragma once

#include "engine/actions/Animation.h"
#include "engine/actions/FiniteTimeAction.h"

namespace eng {

class Sprite;

// Plays an Animation on a sprite: each frame for the animation's delay,
// the whole list `loops` times. Frame numbers come from whole microseconds,
// so even the largest loop count neither overflows nor drifts. Retains the
// animation. On a node that is not a sprite it does nothing.
class Animate : public FiniteTimeAction
{
public:
	static RefPtr<Animate> create(Animation *animation);
	explicit Animate(Animation *animation);

	void startWithTarget(Node *target) override;
	void seek(int64_t time) override;
	void stop() override;
	Animation *getAnimation() const { return animation; }

private:
	RefPtr<Animation> animation;
	RefPtr<SpriteFrame> originalFrame;
	int64_t frameTime = 0;
	Sprite *sprite = nullptr;
};

} // namespace eng
