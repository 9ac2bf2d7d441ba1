#include "engine/actions/MoveTo.h"

#include "engine/base/Log.h"

namespace eng {

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2 &end)
{
	return make<MoveTo>(duration, end);
}

MoveTo::MoveTo(float duration, const Vec2 &end) : MoveBy(duration, Vec2()), goal(end)
{
}

void MoveTo::startWithTarget(Node *node)
{
	MoveBy::startWithTarget(node);
	delta = goal - start;
	end = goal;
	started = true;
}

RefPtr<FiniteTimeAction> MoveTo::reverse() const
{
	// The way back is only known once the move has started somewhere.
	if(!started)
		return FiniteTimeAction::reverse();
	return MoveTo::create(getDuration(), start);
}

} // namespace eng
