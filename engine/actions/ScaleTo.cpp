/*
 * Interpolates a node's two scales from their values at the start to given goals.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale)
{
	return make<ScaleTo>(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY)
{
	return make<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY) : FiniteTimeAction(duration), endX(scaleX), endY(scaleY)
{
}

void ScaleTo::startWithTarget(Node *node)
{
	FiniteTimeAction::startWithTarget(node);
	// Read at each start, so a later run begins from the scale the node has by then.
	startX = node->getScaleX();
	startY = node->getScaleY();
}

void ScaleTo::seek(int64_t time)
{
	float progress = progressAt(time);
	if(progress == 1)
	{
		// The goals are set directly, since the interpolated sum could miss them by rounding.
		target->setScaleX(endX);
		target->setScaleY(endY);
		return;
	}
	// From 1 to 3, progress 0.25 gives 1.5.
	target->setScaleX(startX + (endX - startX) * progress);
	target->setScaleY(startY + (endY - startY) * progress);
}

} // namespace eng
