#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

// From transparent to fully opaque, whatever the opacity at the start.
class FadeIn : public FadeTo
{
public:
	static RefPtr<FadeIn> create(float duration);
	explicit FadeIn(float duration);
	RefPtr<FiniteTimeAction> reverse() const override;
};

} // namespace eng
