#pragma once

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace eng {

// A menu item drawn with images: normal, selected (while pressed) and
// disabled. Missing images give empty sprites; the item takes the size of
// the normal image.
class MenuItemImage : public MenuItem
{
public:
	static RefPtr<MenuItemImage> create(const std::string &normal, const std::string &selected,
		Callback callback = nullptr);
	static RefPtr<MenuItemImage> create(const std::string &normal, const std::string &selected,
		const std::string &disabled, Callback callback);
	template <class T>
	static RefPtr<MenuItemImage> create(const std::string &normal, const std::string &selected, T *target,
		void (T::*method)(Ref *))
	{
		RefPtr<MenuItemImage> item = create(normal, selected);
		item->setCallback(target, method);
		return item;
	}

	void setEnabled(bool enabled) override;
	void selected() override;
	void unselected() override;
	Sprite *getNormalImage() const { return normalImage; }
	Sprite *getSelectedImage() const { return selectedImage; }
	Sprite *getDisabledImage() const { return disabledImage; }
	// The image showing now.
	Sprite *getShownImage() const;

private:
	void showImage();

	Sprite *normalImage = nullptr;
	Sprite *selectedImage = nullptr;
	Sprite *disabledImage = nullptr;
};

} // namespace eng
