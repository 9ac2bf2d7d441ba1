#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// Scales the node to (sx, sy) from its scale when the action starts.
class ScaleTo : public FiniteTimeAction
{
public:
	static RefPtr<ScaleTo> create(float duration, float scale);
	static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
	ScaleTo(float duration, float scaleX, float scaleY);

	void startWithTarget(Node *target) override;
	void seek(int64_t time) override;

protected:
	float endX, endY;
	float startX = 1, startY = 1;
};

} // namespace eng
