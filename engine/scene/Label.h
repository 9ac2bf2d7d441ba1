#pragma once

#include "engine/base/TextAlignment.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

// A line or block of text in a system font. Headless: the content size is
// the text area when one is set, else an estimate from the font size (half
// the size per narrow character, the full size per wide one, one line per
// line break), enough for layout.
class Label : public Node
{
public:
	static RefPtr<Label> create(const std::string &text, const std::string &fontName, float fontSize);
	static RefPtr<Label> create(const std::string &text, const std::string &fontName, float fontSize,
		const Size &dimensions, TextHAlignment hAlignment = TextHAlignment::center,
		TextVAlignment vAlignment = TextVAlignment::top);

	void setString(const std::string &text);
	const std::string &getString() const { return text; }
	void setFontName(const std::string &name) { fontName = name; }
	const std::string &getFontName() const { return fontName; }
	void setFontSize(float size);
	float getFontSize() const { return fontSize; }
	// The text area; zero means "as large as the text".
	void setDimensions(const Size &size);
	const Size &getDimensions() const { return dimensions; }
	void setHorizontalAlignment(TextHAlignment a) { hAlignment = a; }
	TextHAlignment getHorizontalAlignment() const { return hAlignment; }
	void setVerticalAlignment(TextVAlignment a) { vAlignment = a; }
	TextVAlignment getVerticalAlignment() const { return vAlignment; }

	Label();

private:
	void updateContentSize();

	std::string text;
	std::string fontName;
	float fontSize = 12;
	Size dimensions;
	TextHAlignment hAlignment = TextHAlignment::center;
	TextVAlignment vAlignment = TextVAlignment::top;
};

} // namespace eng
