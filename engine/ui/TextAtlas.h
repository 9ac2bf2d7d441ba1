#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace eng {

// A digit-atlas label: text drawn from a strip of equal glyphs in one image,
// the first glyph being `firstChar`. Characters before the first glyph are
// not in the atlas and are skipped when drawn.
class TextAtlas : public Widget
{
public:
	static RefPtr<TextAtlas> create();

	const char *getKind() const override { return "atlas"; }
	std::string getDisplayText() const override;

	void setProperty(const std::string &text, const std::string &atlasImage, float glyphWidth, float glyphHeight,
		char firstChar);
	void setText(const std::string &value) { text = value; }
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
};

} // namespace eng
