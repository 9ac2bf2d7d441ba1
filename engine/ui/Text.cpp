/*
 * Builds labels and supplies the two Text-specific steps of Widget::clone: an empty instance, then
 * the label's own fields.
 */
#include "engine/ui/Text.h"

namespace eng {

RefPtr<Text> Text::create()
{
	return Node::make<Text>();
}

RefPtr<Text> Text::create(const std::string &text, const std::string &fontName, float fontSize)
{
	RefPtr<Text> label = create();
	if(label)
	{
		label->setText(text);
		label->setFontName(fontName);
		label->setFontSize(fontSize);
	}
	return label;
}

RefPtr<Widget> Text::createCloneInstance() const
{
	return Text::create();
}

void Text::copyProperties(const Widget &from)
{
	Widget::copyProperties(from);
	// Unchecked cast: `from` must be a Text, as it is when clone pairs a label with its own
	// createCloneInstance.
	const Text &other = static_cast<const Text &>(from);
	text = other.text;
	fontName = other.fontName;
	fontSize = other.fontSize;
	textArea = other.textArea;
	hAlign = other.hAlign;
	vAlign = other.vAlign;
}

} // namespace eng
