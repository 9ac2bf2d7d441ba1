#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace eng {

// Swings the node's camera around it (the flip of a card): radius, z angle
// and x angle move from their start values by their deltas. Only the angle
// state is kept on the node, for a renderer to use.
class OrbitCamera : public FiniteTimeAction
{
public:
	static RefPtr<OrbitCamera> create(float duration, float radius, float deltaRadius, float angleZ,
		float deltaAngleZ, float angleX, float deltaAngleX);
	OrbitCamera(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
		float deltaAngleX);

	void seek(int64_t time) override;

private:
	float radius, deltaRadius;
	float angleZ, deltaAngleZ;
	float angleX, deltaAngleX;
};

} // namespace eng
