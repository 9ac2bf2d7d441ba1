/*
 * Shows one image through a WidgetImage, which also carries the nine-slice settings; loading sets
 * the image first, since the size is adopted from it.
 */
#include "engine/ui/ImageView.h"

namespace eng {

RefPtr<ImageView> ImageView::create()
{
	return Node::make<ImageView>();
}

RefPtr<ImageView> ImageView::create(const std::string &path, TextureSource source)
{
	RefPtr<ImageView> view = create();
	if(view)
		view->loadTexture(path, source);
	return view;
}

void ImageView::loadTexture(const std::string &path, TextureSource source)
{
	image.set(path, source);
	adoptSizeOf(image);
}

RefPtr<Widget> ImageView::createCloneInstance() const
{
	return ImageView::create();
}

void ImageView::copyProperties(const Widget &from)
{
	// The base copies its part first; from must be an ImageView, because the cast is unchecked.
	Widget::copyProperties(from);
	const ImageView &other = static_cast<const ImageView &>(from);
	image = other.image;
	textureRect = other.textureRect;
}

} // namespace eng
