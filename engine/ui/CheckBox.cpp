/*
 * Pairs a background and a cross image with a selected flag that a tap flips. The background alone
 * sets the size.
 */
#include "engine/ui/CheckBox.h"

namespace eng {

RefPtr<CheckBox> CheckBox::create()
{
	RefPtr<CheckBox> box = Node::make<CheckBox>();
	if(box)
		box->setTouchEnabled(true);
	return box;
}

void CheckBox::loadTextures(const std::string &backgroundPath, const std::string &crossPath, TextureSource source)
{
	background.set(backgroundPath, source);
	cross.set(crossPath, source);
	adoptSizeOf(background);
}

void CheckBox::cleanup()
{
	Widget::cleanup();
	eventListener = nullptr;
}

RefPtr<Widget> CheckBox::createCloneInstance() const
{
	return Node::make<CheckBox>();
}

// The event listener is not copied, so a clone needs its own.
void CheckBox::copyProperties(const Widget &from)
{
	Widget::copyProperties(from);
	const CheckBox &other = static_cast<const CheckBox &>(from);
	background = other.background;
	cross = other.cross;
	selected = other.selected;
}

void CheckBox::onTapped()
{
	selected = !selected;
	// Calling a copy lets the listener replace or clear eventListener, as cleanup does, without
	// destroying the function that is running.
	EventListener listener = eventListener;
	if(listener)
		listener(this, selected ? CheckBoxEvent::selected : CheckBoxEvent::unselected);
}

} // namespace eng
