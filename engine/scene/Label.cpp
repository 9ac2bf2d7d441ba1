/*
 * Estimates a text node's size without measuring glyphs: each setter that changes the string, font
 * size or text area ends in updateContentSize(), so the content size stays in step.
 */
#include "engine/scene/Label.h"

#include <algorithm>

namespace eng {

RefPtr<Label> Label::create(const std::string &text, const std::string &fontName, float fontSize)
{
	return create(text, fontName, fontSize, Size());
}

RefPtr<Label> Label::create(const std::string &text, const std::string &fontName, float fontSize,
	const Size &dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
	RefPtr<Label> label = make<Label>();
	label->fontName = fontName;
	label->fontSize = fontSize;
	label->dimensions = dimensions;
	label->hAlignment = hAlignment;
	label->vAlignment = vAlignment;
	// Comes last because it measures with the font size and dimensions set above.
	label->setString(text);
	return label;
}

Label::Label()
{
	setAnchorPoint(Vec2(0.5f, 0.5f));
}

void Label::setString(const std::string &value)
{
	text = value;
	updateContentSize();
}

void Label::setFontSize(float size)
{
	fontSize = size;
	updateContentSize();
}

void Label::setDimensions(const Size &size)
{
	dimensions = size;
	updateContentSize();
}

void Label::updateContentSize()
{
	if(dimensions.width > 0 && dimensions.height > 0)
	{
		setContentSize(dimensions);
		return;
	}
	// Count characters, not bytes: a UTF-8 lead byte starts one; ASCII is narrow.
	float widest = 0;
	float line = 0;
	int lines = 1;
	for(unsigned char c : text)
	{
		if(c == '\n')
		{
			widest = std::max(widest, line);
			line = 0;
			++lines;
		}
		else if(c < 0x80)
			line += fontSize / 2;
		else if(c >= 0xc0)
			line += fontSize;
	}
	// The last line has no break after it, so its width is folded in here.
	widest = std::max(widest, line);
	setContentSize(Size(dimensions.width > 0 ? dimensions.width : widest, fontSize * static_cast<float>(lines)));
}

} // namespace eng
