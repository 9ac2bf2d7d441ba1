#include "engine/actions/RotateTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace eng {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees)
{
	return make<RotateTo>(duration, degrees);
}

RotateTo::RotateTo(float duration, float degrees) : RotateBy(duration, 0), end(degrees)
{
}

void RotateTo::startWithTarget(Node *node)
{
	RotateBy::startWithTarget(node);
	// Start from the same turn as the goal so the difference is the short way.
	start = std::fmod(start, 360.0f);
	float diff = std::fmod(end, 360.0f) - start;
	if(diff > 180)
		diff -= 360;
	if(diff < -180)
		diff += 360;
	angle = diff;
}

} // namespace eng
