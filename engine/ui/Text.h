#pragma once

#include "engine/base/TextAlignment.h"
#include "engine/ui/Widget.h"

#include <string>

namespace eng {

// A text label: text, font, size and colour (the node colour); with a text
// area the text wraps inside that box.
class Text : public Widget
{
public:
	static RefPtr<Text> create();
	static RefPtr<Text> create(const std::string &text, const std::string &fontName, float fontSize);

	const char *getKind() const override { return "label"; }
	std::string getDisplayText() const override { return text; }

	void setText(const std::string &value) { text = value; }
	const std::string &getText() const { return text; }
	void setFontName(const std::string &font) { fontName = font; }
	const std::string &getFontName() const { return fontName; }
	void setFontSize(float size) { fontSize = size; }
	float getFontSize() const { return fontSize; }
	// A zero size means no area: one line as long as the text.
	void setTextAreaSize(const Size &size) { textArea = size; }
	const Size &getTextAreaSize() const { return textArea; }
	void setTextHorizontalAlignment(TextHAlignment alignment) { hAlign = alignment; }
	TextHAlignment getTextHorizontalAlignment() const { return hAlign; }
	void setTextVerticalAlignment(TextVAlignment alignment) { vAlign = alignment; }
	TextVAlignment getTextVerticalAlignment() const { return vAlign; }

protected:
	RefPtr<Widget> createCloneInstance() const override;
	void copyProperties(const Widget &from) override;

private:
	std::string text;
	std::string fontName;
	float fontSize = 20;
	Size textArea;
	TextHAlignment hAlign = TextHAlignment::left;
	TextVAlignment vAlign = TextVAlignment::top;
};

} // namespace eng
