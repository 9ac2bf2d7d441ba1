#pragma once

#include "engine/actions/FiniteTimeAction.h"

#include <cstdint>

namespace eng {

// Fades the node's opacity to `opacity` from its opacity at the start.
class FadeTo : public FiniteTimeAction
{
public:
	static RefPtr<FadeTo> create(float duration, uint8_t opacity);
	FadeTo(float duration, uint8_t opacity);

	void startWithTarget(Node *target) override;
	void seek(int64_t time) override;

protected:
	// Fades that always start from a fixed opacity (fade in, fade out).
	FadeTo(float duration, uint8_t from, uint8_t to);

	int from = 255;
	int to;
	bool fixedStart = false;
};

} // namespace eng
