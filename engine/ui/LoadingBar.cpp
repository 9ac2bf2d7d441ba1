/*
 * Holds an image, a fill percentage and a direction, keeping the percentage within 0..100 and
 * copying all three to clones.
 */
#include "engine/ui/LoadingBar.h"

#include <cmath>
#include <string>

namespace eng {

RefPtr<LoadingBar> LoadingBar::create()
{
	return Node::make<LoadingBar>();
}

void LoadingBar::loadTexture(const std::string &path, TextureSource source)
{
	bar.set(path, source);
}

void LoadingBar::setPercent(float value)
{
	// NaN compares false with both limits, so the clamp below would let it through unchanged.
	if(std::isnan(value))
		value = 0;
	percent = value < 0 ? 0 : value > 100 ? 100 : value;
}

std::string LoadingBar::getDisplayState() const
{
	return std::to_string(static_cast<int>(percent)) + "%";
}

RefPtr<Widget> LoadingBar::createCloneInstance() const
{
	return LoadingBar::create();
}

void LoadingBar::copyProperties(const Widget &from)
{
	Widget::copyProperties(from);
	const LoadingBar &other = static_cast<const LoadingBar &>(from);
	bar = other.bar;
	percent = other.percent;
	direction = other.direction;
}

} // namespace eng
