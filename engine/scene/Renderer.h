#pragma once

#include "engine/base/AffineTransform.h"

namespace eng {

class Node;

// Where drawing goes. The Director visits the running scene once per frame
// when a renderer is set, calling draw() for every visible node back to front
// with its world transform. This base draws nothing; a real backend (or a
// test recorder) overrides draw().
class Renderer
{
public:
	virtual ~Renderer() = default;
	virtual void beginFrame() {}
	virtual void draw(const Node & /*node*/, const AffineTransform & /*world*/) {}
	virtual void endFrame() {}
};

} // namespace eng
