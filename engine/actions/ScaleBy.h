#pragma once

#include "engine/actions/ScaleTo.h"

namespace eng {

// Multiplies the node's scale by (sx, sy) over the duration.
class ScaleBy : public ScaleTo
{
public:
	static RefPtr<ScaleBy> create(float duration, float scale);
	static RefPtr<ScaleBy> create(float duration, float scaleX, float scaleY);
	ScaleBy(float duration, float scaleX, float scaleY);

	void startWithTarget(Node *target) override;
	RefPtr<FiniteTimeAction> reverse() const override;

private:
	float byX, byY;
};

} // namespace eng
