/*
 * Turns a touch into a tap on a menu item. onTouchBegan() claims the touch and selects the item
 * under it, onTouchMoved() shifts the selection as the finger slides, and onTouchEnded() activates
 * the selected item if it is still under the finger. All three look items up through itemAt().
 */
#include "engine/scene/Menu.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace eng {

RefPtr<Menu> Menu::create(std::initializer_list<MenuItem *> items)
{
	RefPtr<Menu> menu = make<Menu>();
	if(!menu)
		return nullptr;
	for(MenuItem *item : items)
		if(item)
			menu->addChild(item);
	return menu;
}

bool Menu::init()
{
	if(!Layer::init())
		return false;
	Size win = Director::getInstance().getWinSize();
	// For a 960 x 640 window this is (480, 320), so an item at (-100, 50) sits at (380, 370).
	setPosition(win.width / 2, win.height / 2);
	setTouchPriority(kDefaultPriority);
	setTouchEnabled(true);
	return true;
}

MenuItem *Menu::itemAt(const Vec2 &worldPoint) const
{
	Vec2 local = convertToNodeSpace(worldPoint);
	const std::vector<Node *> &children = getChildren();
	// Backwards, as later children are in front; rect() is in the menu's space, hence the
	// converted point.
	for(auto it = children.rbegin(); it != children.rend(); ++it)
	{
		auto *item = dynamic_cast<MenuItem *>(*it);
		if(item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local))
			return item;
	}
	return nullptr;
}

bool Menu::onTouchBegan(Touch *touch)
{
	if(!enabled || !isVisibleInTree() || selectedItem)
		return false;
	selectedItem = itemAt(touch->getLocation());
	if(!selectedItem)
		return false;
	selectedItem->selected();
	return true;
}

void Menu::onTouchMoved(Touch *touch)
{
	// Null when the finger is off the items; lifting it there activates nothing, while sliding
	// back selects again.
	MenuItem *now = itemAt(touch->getLocation());
	if(now == selectedItem.get())
		return;
	if(selectedItem)
		selectedItem->unselected();
	selectedItem = now;
	if(selectedItem)
		selectedItem->selected();
}

void Menu::onTouchEnded(Touch *touch)
{
	// The member is emptied before activate(), whose callback may remove the item or menu; the
	// local reference keeps the item alive.
	RefPtr<MenuItem> item = std::move(selectedItem);
	selectedItem.reset();
	if(!item)
		return;
	item->unselected();
	// A tap only when the touch ends on the item it began on.
	if(item == itemAt(touch->getLocation()))
		item->activate();
}

void Menu::onTouchCancelled(Touch *)
{
	if(selectedItem)
		selectedItem->unselected();
	selectedItem.reset();
}

} // namespace eng
