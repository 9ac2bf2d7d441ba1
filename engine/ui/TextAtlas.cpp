/*
 * Stores the text and atlas settings and mirrors them into a LabelAtlas child that does the
 * drawing. Until setProperty has made that child, setText merely stores the string and
 * getDisplayText returns an empty one.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/base/numeric.h"

namespace eng {

RefPtr<TextAtlas> TextAtlas::create()
{
	return Node::make<TextAtlas>();
}

std::string TextAtlas::getDisplayText() const
{
	return label ? label->getDisplayedString() : std::string();
}

void TextAtlas::setProperty(const std::string &value, const std::string &image, float glyphWidth, float glyphHeight,
	char first)
{
	text = value;
	atlasImage = image;
	glyphSize = Size(glyphWidth, glyphHeight);
	firstChar = first;
	// Detaches the previous renderer first; otherwise a second call would leave two labels drawn
	// over each other.
	if(label)
		label->removeFromParent();
	label = LabelAtlas::create(text, atlasImage, clampedCast<int>(glyphWidth), clampedCast<int>(glyphHeight),
		static_cast<unsigned char>(first));
	if(label)
		getRenderer()->addChild(label);
}

void TextAtlas::setText(const std::string &value)
{
	text = value;
	if(label)
		label->setString(value);
}

RefPtr<Widget> TextAtlas::createCloneInstance() const
{
	return TextAtlas::create();
}

void TextAtlas::copyProperties(const Widget &from)
{
	Widget::copyProperties(from);
	const TextAtlas &other = static_cast<const TextAtlas &>(from);
	// A source without a renderer hands over its text alone.
	if(other.label)
		setProperty(other.text, other.atlasImage, other.glyphSize.width, other.glyphSize.height, other.firstChar);
	else
		text = other.text;
}

} // namespace eng
