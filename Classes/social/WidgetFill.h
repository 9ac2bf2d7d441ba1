#pragma once

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <string>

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

} // namespace WidgetFill
