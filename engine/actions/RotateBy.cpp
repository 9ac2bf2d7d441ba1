/*
 * Turns a node linearly by an angle from the rotation it has at the start.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<RotateBy> RotateBy::create(float duration, float degrees)
{
	return make<RotateBy>(duration, degrees);
}

RotateBy::RotateBy(float duration, float degrees) : FiniteTimeAction(duration), angle(degrees)
{
}

void RotateBy::startWithTarget(Node *node)
{
	FiniteTimeAction::startWithTarget(node);
	start = node->getRotation();
}

void RotateBy::seek(int64_t time)
{
	float progress = progressAt(time);
	// The sum is not wrapped: 20 degrees from 350 ends at 370.
	target->setRotation(start + angle * progress);
}

RefPtr<FiniteTimeAction> RotateBy::reverse() const
{
	// A relative turn needs no starting point, so it can be reversed before it has run.
	return RotateBy::create(getDuration(), -angle);
}

} // namespace eng
