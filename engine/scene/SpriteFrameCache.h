#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

// Sprite frames by name, loaded from sheets: XML property lists whose
// "frames" dictionary maps each picture name to its rectangle in the sheet's
// image. Retains its frames; a sprite showing a frame keeps it alive after
// the sheet is removed.
class SpriteFrameCache
{
public:
	static SpriteFrameCache &getInstance();

	// Adds every frame of the sheet; false (with a log line naming the file,
	// and nothing added) when it is missing or malformed. The image is the
	// sheet's textureFileName, beside the sheet, else the sheet's name with .png.
	// A sheet already loaded is not read again.
	bool addSpriteFramesWithFile(const std::string &plist);
	void removeSpriteFramesFromFile(const std::string &plist);
	void addSpriteFrame(SpriteFrame *frame, const std::string &name);
	// Null when missing.
	SpriteFrame *spriteFrameByName(const std::string &name) const;
	void removeSpriteFrames();
	size_t size() const { return frames.size(); }

private:
	SpriteFrameCache() = default;

	std::map<std::string, RefPtr<SpriteFrame>> frames;
	// Which frames each loaded sheet added.
	std::map<std::string, std::vector<std::string>> sheets;
};

} // namespace eng
