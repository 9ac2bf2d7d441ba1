/*
 * Moves a node in a straight line from the position it has at the start.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2 &delta)
{
	return make<MoveBy>(duration, delta);
}

MoveBy::MoveBy(float duration, const Vec2 &delta) : FiniteTimeAction(duration), delta(delta)
{
}

void MoveBy::startWithTarget(Node *node)
{
	FiniteTimeAction::startWithTarget(node);
	// Each seek computes from this saved position, not the node's current one, so rounding does
	// not build up over frames.
	start = node->getPosition();
	end = start + delta;
}

void MoveBy::seek(int64_t time)
{
	float progress = progressAt(time);
	// An ease that overshoots to progress 1.1 puts the node a tenth of `delta` past the end.
	target->setPosition(progress == 1 ? end : start + delta * progress);
}

RefPtr<FiniteTimeAction> MoveBy::reverse() const
{
	return MoveBy::create(getDuration(), delta * -1.0f);
}

} // namespace eng
