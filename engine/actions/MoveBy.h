#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/Geometry.h"

namespace eng {

// Moves the node by `delta` from where it stands when the action starts.
class MoveBy : public FiniteTimeAction
{
public:
	static RefPtr<MoveBy> create(float duration, const Vec2 &delta);
	MoveBy(float duration, const Vec2 &delta);

	void startWithTarget(Node *target) override;
	void seek(int64_t time) override;
	RefPtr<FiniteTimeAction> reverse() const override;

protected:
	Vec2 delta;
	Vec2 start;
	// Set exactly at the end, free of rounding.
	Vec2 end;
};

} // namespace eng
