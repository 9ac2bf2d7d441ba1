/*
 * Keeps three images and picks one from the widget's enabled and highlighted state. Only the
 * normal image can give the button its size, so changing state does not change the layout.
 */
#include "engine/ui/Button.h"

namespace eng {

RefPtr<Button> Button::create()
{
	RefPtr<Button> button = Node::make<Button>();
	if(button)
		button->setTouchEnabled(true);
	return button;
}

void Button::loadTextures(const std::string &normalPath, const std::string &pressedPath,
	const std::string &disabledPath, TextureSource source)
{
	normal.set(normalPath, source);
	pressed.set(pressedPath, source);
	disabled.set(disabledPath, source);
	adoptSizeOf(normal);
}

void Button::loadTextureNormal(const std::string &path, TextureSource source)
{
	normal.set(path, source);
	adoptSizeOf(normal);
}

void Button::loadTexturePressed(const std::string &path, TextureSource source)
{
	pressed.set(path, source);
}

void Button::loadTextureDisabled(const std::string &path, TextureSource source)
{
	disabled.set(path, source);
}

// Disabled wins over highlighted, and a state without an image falls through to normal. A
// highlighted button with no pressed image thus shows normal, which may itself be empty.
const WidgetImage &Button::getCurrentImage() const
{
	if(!isEnabled() && !disabled.empty())
		return disabled;
	if(isEnabled() && isHighlighted() && !pressed.empty())
		return pressed;
	return normal;
}

void Button::setScale9Enabled(bool enabled)
{
	normal.nineSlice = pressed.nineSlice = disabled.nineSlice = enabled;
}

void Button::setCapInsets(const Rect &insets)
{
	normal.capInsets = pressed.capInsets = disabled.capInsets = insets;
}

// Gives a bare button without the touch setting made in create; copyProperties fills in the rest.
RefPtr<Widget> Button::createCloneInstance() const
{
	return Node::make<Button>();
}

void Button::copyProperties(const Widget &from)
{
	Widget::copyProperties(from);
	// The cast is unchecked: from must be a Button, as createCloneInstance provides.
	const Button &other = static_cast<const Button &>(from);
	normal = other.normal;
	pressed = other.pressed;
	disabled = other.disabled;
	titleText = other.titleText;
	titleFontName = other.titleFontName;
	titleFontSize = other.titleFontSize;
	titleColor = other.titleColor;
}

} // namespace eng
