/*
 * Builds the frame list of an animation from frames or from cached names. Every path ends in
 * addSpriteFrame(), which drops null frames, so the list holds none.
 */
#include "engine/actions/Animation.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"

namespace eng {

RefPtr<Animation> Animation::create(const std::vector<RefPtr<SpriteFrame>> &frames, float delayPerUnit, unsigned loops)
{
	auto *animation = new Animation(frames, delayPerUnit, loops);
	animation->autorelease();
	return RefPtr<Animation>(animation);
}

RefPtr<Animation> Animation::createWithFrameNames(const std::vector<std::string> &names, float delayPerUnit,
	unsigned loops)
{
	// Starts empty and keeps the order of the names. A missing one shortens the animation: three
	// names with one unknown play as two frames, without a gap.
	RefPtr<Animation> animation = create({}, delayPerUnit, loops);
	for(const std::string &name : names)
		animation->addSpriteFrameWithName(name);
	return animation;
}

Animation::Animation(const std::vector<RefPtr<SpriteFrame>> &frames, float delayPerUnit, unsigned loops)
	: delayPerUnit(delayPerUnit), loops(loops)
{
	for(const RefPtr<SpriteFrame> &frame : frames)
		addSpriteFrame(frame);
}

void Animation::addSpriteFrame(SpriteFrame *frame)
{
	if(frame)
		frames.push_back(frame);
}

void Animation::addSpriteFrameWithName(const std::string &name)
{
	SpriteFrame *frame = SpriteFrameCache::getInstance().spriteFrameByName(name);
	if(!frame)
	{
		log("Animation: sprite frame %s not found; left out", name.c_str());
		return;
	}
	addSpriteFrame(frame);
}

} // namespace eng
