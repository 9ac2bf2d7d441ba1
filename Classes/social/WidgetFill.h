#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/ImageView.h"

#include <string>

// The tab mark of the social screens (the rest of filling their layouts is
// LayoutFill's).
namespace WidgetFill {

// Marks `tab` as the selected one of `root`'s "menu_tab": `highlight`, the
// picture of the last mark, goes, and a new one at the tab's place takes
// its place.
inline void MarkTab(eng::Widget *root, eng::Widget *tab, const std::string &picture,
	eng::RefPtr<eng::ImageView> &highlight, int z)
{
	auto *menu = eng::findWidget<eng::Widget>(root, "menu_tab");
	if(!tab || !menu)
		return;
	if(highlight)
		highlight->removeFromParent();
	highlight = eng::ImageView::create(picture);
	highlight->setPosition(tab->getPosition());
	menu->addChild(highlight, z);
}

} // namespace WidgetFill
