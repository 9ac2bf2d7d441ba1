#include "engine/ui/TextAtlas.h"

namespace eng {

RefPtr<TextAtlas> TextAtlas::create()
{
	return Node::make<TextAtlas>();
}

std::string TextAtlas::getDisplayText() const
{
	std::string shown;
	for(char c : text)
		if(static_cast<unsigned char>(c) >= static_cast<unsigned char>(firstChar))
			shown += c;
	return shown;
}

void TextAtlas::setProperty(const std::string &value, const std::string &image, float glyphWidth, float glyphHeight,
	char first)
{
	text = value;
	atlasImage = image;
	glyphSize = Size(glyphWidth, glyphHeight);
	firstChar = first;
}

RefPtr<Widget> TextAtlas::createCloneInstance() const
{
	return TextAtlas::create();
}

void TextAtlas::copyProperties(const Widget &from)
{
	Widget::copyProperties(from);
	const TextAtlas &other = static_cast<const TextAtlas &>(from);
	text = other.text;
	atlasImage = other.atlasImage;
	glyphSize = other.glyphSize;
	firstChar = other.firstChar;
}

} // namespace eng
