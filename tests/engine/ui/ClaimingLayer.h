#pragma once

#include "engine/scene/Layer.h"

// A layer that claims every touch that begins and counts them: an overlay in
// front of the widgets, or the layer behind them that sees what they let pass.
class ClaimingLayer : public eng::Layer
{
public:
	static eng::RefPtr<ClaimingLayer> create(int priority)
	{
		eng::RefPtr<ClaimingLayer> layer = eng::Node::make<ClaimingLayer>();
		layer->setTouchPriority(priority);
		layer->setTouchEnabled(true);
		return layer;
	}
	bool onTouchBegan(eng::Touch *) override
	{
		++began;
		return true;
	}

	int began = 0;
};
