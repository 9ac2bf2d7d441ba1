#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// Turns the node by `degrees` (clockwise when positive).
class RotateBy : public FiniteTimeAction
{
public:
	static RefPtr<RotateBy> create(float duration, float degrees);
	RotateBy(float duration, float degrees);

	void startWithTarget(Node *target) override;
	void seek(int64_t time) override;
	RefPtr<FiniteTimeAction> reverse() const override;

protected:
	float angle;
	float start = 0;
};

} // namespace eng
