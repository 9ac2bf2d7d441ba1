#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

#include <string>

namespace eng {

// Text drawn from a glyph atlas: an image of equal cells, left to right then
// top to bottom, the first cell being `startChar`. Characters without a cell
// are skipped (not drawn, no width). A missing atlas draws nothing.
class LabelAtlas : public Node
{
public:
	static RefPtr<LabelAtlas> create(const std::string &text, const std::string &charMapFile, int itemWidth,
		int itemHeight, int startChar);

	void setString(const std::string &text);
	const std::string &getString() const { return text; }
	// The characters that have a cell, in order: what is drawn.
	const std::string &getDisplayedString() const { return displayed; }
	Texture *getTexture() const { return atlas; }
	int getGlyphCount() const { return glyphCount; }

	LabelAtlas() = default;

private:
	std::string text;
	std::string displayed;
	RefPtr<Texture> atlas;
	int itemWidth = 0;
	int itemHeight = 0;
	int startChar = 0;
	int glyphCount = 0;
};

} // namespace eng
