/*
 * Finds an image's own size in the sprite-frame cache or the texture cache, as `source` directs.
 */
#include "engine/ui/WidgetImage.h"

#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace eng {

Size WidgetImage::naturalSize() const
{
	// Without a name neither cache is asked.
	if(path.empty())
		return Size();
	if(source == TextureSource::frame)
	{
		SpriteFrame *frame = SpriteFrameCache::getInstance().spriteFrameByName(path);
		return frame ? frame->getOriginalSize() : Size();
	}
	Texture *texture = TextureCache::getInstance().addImage(path);
	return texture ? texture->getContentSize() : Size();
}

} // namespace eng
