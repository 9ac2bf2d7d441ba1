#include "engine/scene/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <cstdint>

namespace eng {

RefPtr<LabelAtlas> LabelAtlas::create(const std::string &text, const std::string &charMapFile, int itemWidth,
	int itemHeight, int startChar)
{
	RefPtr<LabelAtlas> label = make<LabelAtlas>();
	label->atlas = TextureCache::getInstance().addImage(charMapFile);
	label->itemWidth = itemWidth;
	label->itemHeight = itemHeight;
	label->startChar = startChar;
	// Cells that fit the image; a zero cell size would divide by zero.
	if(!label->atlas)
		log("LabelAtlas: atlas %s not found; nothing is drawn", charMapFile.c_str());
	else if(itemWidth <= 0 || itemHeight <= 0)
		log("LabelAtlas: glyph size %d x %d of %s refused", itemWidth, itemHeight, charMapFile.c_str());
	else
	{
		// In 64 bits: a huge image of tiny glyphs would overflow an int, and
		// no more cells than byte values can ever be shown.
		int64_t columns = label->atlas->getPixelsWide() / itemWidth;
		int64_t rows = label->atlas->getPixelsHigh() / itemHeight;
		label->glyphCount = static_cast<int>(std::min<int64_t>(columns * rows, 256));
	}
	label->setString(text);
	return label;
}

void LabelAtlas::setString(const std::string &value)
{
	text = value;
	displayed.clear();
	for(unsigned char c : text)
	{
		int cell = static_cast<int>(c) - startChar;
		if(cell >= 0 && cell < glyphCount)
			displayed.push_back(static_cast<char>(c));
	}
	setContentSize(Size(static_cast<float>(displayed.size()) * static_cast<float>(std::max(itemWidth, 0)),
		static_cast<float>(std::max(itemHeight, 0))));
}

} // namespace eng
