/*
 * Turns scale factors into an absolute goal at each start and leaves the interpolation to ScaleTo.
 */
#include "engine/actions/ScaleBy.h"

namespace eng {

RefPtr<ScaleBy> ScaleBy::create(float duration, float scale)
{
	return make<ScaleBy>(duration, scale, scale);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY)
{
	return make<ScaleBy>(duration, scaleX, scaleY);
}

ScaleBy::ScaleBy(float duration, float scaleX, float scaleY) : ScaleTo(duration, scaleX, scaleY), byX(scaleX), byY(scaleY)
{
}

void ScaleBy::startWithTarget(Node *node)
{
	ScaleTo::startWithTarget(node);
	// The base call has just read startX and startY. Repeats therefore compound: a factor of 2 run
	// twice takes 1 to 2, then 4.
	endX = startX * byX;
	endY = startY * byY;
}

RefPtr<FiniteTimeAction> ScaleBy::reverse() const
{
	// A zero factor cannot be undone; it stays a zero scale.
	float x = byX != 0 ? 1 / byX : 0;
	// A factor of 4 reverses to 0.25.
	float y = byY != 0 ? 1 / byY : 0;
	return ScaleBy::create(getDuration(), x, y);
}

} // namespace eng
