/*
 * Sets a node's camera radius and two angles, each moving linearly from its start value by its
 * delta. With no reverse() of its own, it logs and returns null when reversed.
 */
#include "engine/actions/OrbitCamera.h"

#include "engine/scene/Node.h"

namespace eng {

RefPtr<OrbitCamera> OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
	float deltaAngleZ, float angleX, float deltaAngleX)
{
	return make<OrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
}

OrbitCamera::OrbitCamera(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
	float angleX, float deltaAngleX)
	: FiniteTimeAction(duration), radius(radius), deltaRadius(deltaRadius), angleZ(angleZ), deltaAngleZ(deltaAngleZ),
	  angleX(angleX), deltaAngleX(deltaAngleX)
{
}

void OrbitCamera::seek(int64_t time)
{
	float progress = progressAt(time);
	// Start values come from the constructor, not the node, so a restart repeats the same swing.
	// An angleZ of 0 with a delta of 90 is 45 at progress 0.5.
	target->setCameraAngles(radius + deltaRadius * progress, angleZ + deltaAngleZ * progress,
		angleX + deltaAngleX * progress);
}

} // namespace eng
