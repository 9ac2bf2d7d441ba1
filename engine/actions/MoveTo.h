#pragma once

#include "engine/actions/MoveBy.h"

namespace eng {

// Moves the node to `end` from where it stands when the action starts. Its
// reverse goes back to that starting point.
class MoveTo : public MoveBy
{
public:
	static RefPtr<MoveTo> create(float duration, const Vec2 &end);
	MoveTo(float duration, const Vec2 &end);

	void startWithTarget(Node *target) override;
	RefPtr<FiniteTimeAction> reverse() const override;

private:
	Vec2 goal;
	bool started = false;
};

} // namespace eng
