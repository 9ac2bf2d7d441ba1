#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include <functional>
#include <string>
#include <utility>

// Filling a layout the social screens loaded: a widget the layout lacks is
// left alone (the layouts' tests name every widget the screens fill).
namespace WidgetFill {

inline void SetText(eng::Widget *root, const char *name, const std::string &text)
{
	if(auto *label = eng::findWidget<eng::Text>(root, name))
		label->setText(text);
}

// An image given no path keeps what the layout shows.
inline void SetImage(eng::Widget *root, const char *name, const std::string &path)
{
	if(auto *image = eng::findWidget<eng::ImageView>(root, name); image && !path.empty())
		image->loadTexture(path);
}

// The widget of that name with `handler` on its taps; null when there is none.
inline eng::Widget *Bind(eng::Widget *root, const char *name, std::function<void(eng::Widget *)> handler)
{
	eng::Widget *widget = eng::findWidget<eng::Widget>(root, name);
	if(widget)
		widget->addTapListener(std::move(handler));
	return widget;
}

// Shown and taking taps, or neither.
inline void Offer(eng::Widget *widget, bool offered)
{
	if(!widget)
		return;
	widget->setVisible(offered);
	widget->setTouchEnabled(offered);
}

// A panel's layout, loaded into its widget layer; null when it cannot be read.
template <class T = eng::Widget>
eng::RefPtr<T> LoadInto(eng::WidgetLayer *layer, const char *file)
{
	eng::RefPtr<T> root = eng::LayoutReader::loadFromFileAs<T>(file);
	if(root && layer)
		layer->addWidget(root);
	return root;
}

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
