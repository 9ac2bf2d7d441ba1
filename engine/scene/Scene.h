#pragma once

#include "engine/scene/Node.h"

namespace eng {

// Root of what the Director shows: window-sized, lower-left corner at its
// position.
class Scene : public Node
{
public:
	static RefPtr<Scene> create();
	bool init() override;
};

} // namespace eng
