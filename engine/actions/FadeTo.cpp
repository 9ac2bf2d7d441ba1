/*
 * Drives a node's opacity linearly between a start, either fixed or read from the node, and a
 * goal.
 */
#include "engine/actions/FadeTo.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity)
{
	return make<FadeTo>(duration, opacity);
}

FadeTo::FadeTo(float duration, uint8_t opacity) : FiniteTimeAction(duration), to(opacity)
{
}

FadeTo::FadeTo(float duration, uint8_t from, uint8_t to) : FiniteTimeAction(duration), from(from), to(to), fixedStart(true)
{
}

void FadeTo::startWithTarget(Node *node)
{
	FiniteTimeAction::startWithTarget(node);
	// Read at the start, not at construction, so a fade inside a sequence picks up what earlier
	// members left.
	if(!fixedStart)
		from = node->getOpacity();
}

void FadeTo::seek(int64_t time)
{
	float progress = progressAt(time);
	// Rounded to the nearest step; eases may overshoot, so clamp first.
	float value = std::clamp(static_cast<float>(from) + static_cast<float>(to - from) * progress, 0.0f, 255.0f);
	// The cast truncates, so half is added first: 255 to 0 at progress 0.5 is 127.5 and becomes
	// 128.
	target->setOpacity(static_cast<uint8_t>(value + 0.5f));
}

} // namespace eng
