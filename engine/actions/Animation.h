#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

#include <string>
#include <vector>

namespace eng {

// The frames of a flip-book animation with the time each shows, how many
// times it loops and whether the sprite gets its earlier frame back at the
// end. Retains its frames.
class Animation : public Ref
{
public:
	static RefPtr<Animation> create(const std::vector<RefPtr<SpriteFrame>> &frames, float delayPerUnit,
		unsigned loops = 1);
	// Frames from the sprite-frame cache; missing names are left out with a log line.
	static RefPtr<Animation> createWithFrameNames(const std::vector<std::string> &names, float delayPerUnit,
		unsigned loops = 1);
	Animation(const std::vector<RefPtr<SpriteFrame>> &frames, float delayPerUnit, unsigned loops);

	const std::vector<RefPtr<SpriteFrame>> &getFrames() const { return frames; }
	void addSpriteFrame(SpriteFrame *frame);
	void addSpriteFrameWithName(const std::string &name);
	float getDelayPerUnit() const { return delayPerUnit; }
	void setDelayPerUnit(float delay) { delayPerUnit = delay; }
	unsigned getLoops() const { return loops; }
	void setLoops(unsigned value) { loops = value; }
	bool getRestoreOriginalFrame() const { return restoreOriginalFrame; }
	void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame = restore; }

private:
	std::vector<RefPtr<SpriteFrame>> frames;
	float delayPerUnit;
	unsigned loops;
	bool restoreOriginalFrame = false;
};

} // namespace eng
