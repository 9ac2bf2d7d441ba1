#pragma once

#include "engine/actions/RotateBy.h"

namespace eng {

// Turns the node to `degrees` the short way round (at most 180 degrees).
class RotateTo : public RotateBy
{
public:
	static RefPtr<RotateTo> create(float duration, float degrees);
	RotateTo(float duration, float degrees);

	void startWithTarget(Node *target) override;

private:
	float end;
};

} // namespace eng
