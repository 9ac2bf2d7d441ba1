#include "engine/scene/ProgressTimer.h"

#include <algorithm>

namespace eng {

RefPtr<ProgressTimer> ProgressTimer::create(Sprite *sprite)
{
	RefPtr<ProgressTimer> timer = make<ProgressTimer>();
	timer->sprite = sprite;
	if(sprite)
		timer->setContentSize(sprite->getContentSize());
	return timer;
}

ProgressTimer::ProgressTimer()
{
	setAnchorPoint(Vec2(0.5f, 0.5f));
}

void ProgressTimer::setPercentage(float percent)
{
	percentage = std::clamp(percent, 0.0f, 100.0f);
}

Rect ProgressTimer::getVisibleRect() const
{
	Size size = getContentSize();
	if(type == Type::radial)
		return Rect(Vec2(), size);
	// Along an axis with a change rate the bar covers `fraction` of the
	// side, placed around the midpoint so it grows from there.
	float fraction = percentage / 100;
	auto span = [fraction](float length, float mid, float rate) {
		float covered = length * (1 - rate + rate * fraction);
		float start = (length - covered) * mid;
		return std::make_pair(start, covered);
	};
	auto [x, width] = span(size.width, midpoint.x, std::clamp(barChangeRate.x, 0.0f, 1.0f));
	auto [y, height] = span(size.height, midpoint.y, std::clamp(barChangeRate.y, 0.0f, 1.0f));
	return Rect(x, y, width, height);
}

} // namespace eng
