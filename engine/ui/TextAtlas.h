#pragma once

#include "engine/scene/LabelAtlas.h"
#include "engine/ui/Widget.h"

#include <string>

namespace eng {

// A digit-atlas label: text drawn from a strip of equal glyphs in one image,
// the first glyph being `firstChar`. Drawing is its renderer's, a LabelAtlas:
// characters without a glyph in the atlas are skipped, and a missing atlas
// draws nothing.
class TextAtlas : public Widget
{
public:
	static RefPtr<TextAtlas> create();

	const char *getKind() const override { return "atlas"; }
	// The characters drawn.
	std::string getDisplayText() const override;

	void setProperty(const std::string &text, const std::string &atlasImage, float glyphWidth, float glyphHeight,
		char firstChar);
	void setText(const std::string &value);
	const std::string &getText() const { return text; }
	const std::string &getAtlasImage() const { return atlasImage; }
	Size getGlyphSize() const { return glyphSize; }
	char getFirstChar() const { return firstChar; }

protected:
	RefPtr<Widget> createCloneInstance() const override;
	void copyProperties(const Widget &from) override;

private:
	std::string text;
	std::string atlasImage;
	Size glyphSize;
	char firstChar = '0';
	RefPtr<LabelAtlas> label;
};

} // namespace eng
