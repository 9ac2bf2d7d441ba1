/*
 * Implements a panel whose background never sets its size: setBackgroundImage, unlike the loaders
 * of other widgets, does not call adoptSizeOf.
 */
#include "engine/ui/Layout.h"

namespace eng {

RefPtr<Layout> Layout::create()
{
	return Node::make<Layout>();
}

void Layout::setBackgroundImage(const std::string &path, TextureSource source)
{
	background.set(path, source);
}

RefPtr<Widget> Layout::createCloneInstance() const
{
	return Layout::create();
}

void Layout::copyProperties(const Widget &from)
{
	Widget::copyProperties(from);
	background = static_cast<const Layout &>(from).background;
}

} // namespace eng
