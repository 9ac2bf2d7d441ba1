#include "engine/actions/FadeTo.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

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
	if(!fixedStart)
		from = node->getOpacity();
}

void FadeTo::update(float progress)
{
	long value = std::lround(from + (to - from) * static_cast<double>(progress));
	target->setOpacity(static_cast<uint8_t>(std::clamp<long>(value, 0, 255)));
}

} // namespace eng
