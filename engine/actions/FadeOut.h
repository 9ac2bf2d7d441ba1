#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

// From fully opaque to transparent, whatever the opacity at the start.
class FadeOut : public FadeTo
{
public:
	static RefPtr<FadeOut> create(float duration);
	explicit FadeOut(float duration);
	RefPtr<FiniteTimeAction> reverse() const override;
};

} // namespace eng
