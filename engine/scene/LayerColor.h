#pragma once

#include "engine/scene/Layer.h"

namespace eng {

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer
{
public:
	// Window-sized.
	static RefPtr<LayerColor> create(const Color4B &color);
	static RefPtr<LayerColor> create(const Color4B &color, float width, float height);
	static RefPtr<LayerColor> create();

	bool init() override;
	virtual bool initWithColor(const Color4B &color);
	virtual bool initWithColor(const Color4B &color, float width, float height);

	Color4B getColor4B() const;
};

} // namespace eng
