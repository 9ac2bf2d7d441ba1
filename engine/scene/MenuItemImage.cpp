/*
 * Builds a menu item from up to three child sprites and keeps at most one of them visible. Each
 * state change goes to MenuItem first, then showImage() asks getShownImage() which sprite fits the
 * new state and hides the others. The sprite pointers hold no reference and rely on the child
 * list's.
 */
#include "engine/scene/MenuItemImage.h"

namespace eng {

RefPtr<MenuItemImage> MenuItemImage::create(const std::string &normal, const std::string &selected, Callback callback)
{
	return create(normal, selected, "", std::move(callback));
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string &normal, const std::string &selected,
	const std::string &disabled, Callback callback)
{
	RefPtr<MenuItemImage> item = make<MenuItemImage>();
	// The images are children, placed at the item's lower-left corner.
	auto addImage = [&item](const std::string &file) -> Sprite * {
		if(file.empty())
			return nullptr;
		RefPtr<Sprite> sprite = Sprite::create(file);
		sprite->setAnchorPoint(Vec2());
		item->addChild(sprite);
		return sprite;
	};
	item->normalImage = addImage(normal);
	item->selectedImage = addImage(selected);
	item->disabledImage = addImage(disabled);
	if(item->normalImage)
		item->setContentSize(item->normalImage->getContentSize());
	item->setCallback(std::move(callback));
	// Nodes start visible, so without this call all the images would show at once.
	item->showImage();
	return item;
}

void MenuItemImage::setEnabled(bool enabled)
{
	MenuItem::setEnabled(enabled);
	showImage();
}

void MenuItemImage::selected()
{
	MenuItem::selected();
	showImage();
}

void MenuItemImage::unselected()
{
	MenuItem::unselected();
	showImage();
}

Sprite *MenuItemImage::getShownImage() const
{
	// Without a disabled image, a disabled item falls through to the normal one, even while
	// selected.
	if(!isEnabled() && disabledImage)
		return disabledImage;
	if(isEnabled() && isSelected() && selectedImage)
		return selectedImage;
	return normalImage;
}

void MenuItemImage::showImage()
{
	Sprite *shown = getShownImage();
	for(Sprite *image : {normalImage, selectedImage, disabledImage})
		if(image)
			image->setVisible(image == shown);
}

} // namespace eng
