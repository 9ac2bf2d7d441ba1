#include "engine/actions/Animate.h"

#include "engine/base/Log.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace eng {

namespace {

// frames x delay x loops, held at the clock's limit instead of wrapping.
int64_t totalTime(int64_t frameTime, size_t frames, unsigned loops)
{
	if(frameTime <= 0 || frames == 0 || loops == 0)
		return 0;
	int64_t perLoop = frameTime;
	if(static_cast<int64_t>(frames) > INT64_MAX / perLoop)
		return INT64_MAX;
	perLoop *= static_cast<int64_t>(frames);
	if(static_cast<int64_t>(loops) > INT64_MAX / perLoop)
		return INT64_MAX;
	return perLoop * static_cast<int64_t>(loops);
}

} // namespace

RefPtr<Animate> Animate::create(Animation *animation)
{
	return animation ? make<Animate>(animation) : nullptr;
}

Animate::Animate(Animation *anim) : FiniteTimeAction(0), animation(anim)
{
	frameTime = Scheduler::toMicros(animation->getDelayPerUnit());
	setDurationMicros(totalTime(frameTime, animation->getFrames().size(), animation->getLoops()));
}

void Animate::startWithTarget(Node *node)
{
	FiniteTimeAction::startWithTarget(node);
	sprite = dynamic_cast<Sprite *>(node);
	if(!sprite)
		log("Animate: the node is not a sprite; nothing to animate");
	originalFrame = sprite ? sprite->getDisplayFrame() : nullptr;
}

void Animate::seek(int64_t time)
{
	const std::vector<RefPtr<SpriteFrame>> &frames = animation->getFrames();
	if(!sprite || frames.empty())
		return;
	size_t count = frames.size();
	size_t index = count - 1;
	// The last frame stays at the very end (and past it, under an ease that
	// overshoots); before that the frame follows the clock, from the first.
	if(frameTime > 0 && time < duration)
		index = time > 0 ? static_cast<size_t>((time / frameTime) % static_cast<int64_t>(count)) : 0;
	if(!sprite->isFrameDisplayed(frames[index]))
		sprite->setDisplayFrame(frames[index]);
}

void Animate::stop()
{
	if(sprite && animation->getRestoreOriginalFrame() && originalFrame)
		sprite->setDisplayFrame(originalFrame);
	sprite = nullptr;
	originalFrame.reset();
	FiniteTimeAction::stop();
}

} // namespace eng
