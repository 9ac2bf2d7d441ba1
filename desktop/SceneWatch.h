#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

#include <string>

// Logs "scene: <class name>" each time the running scene changes. A plain
// engine scene is named after the class of its first child, the layer that
// makes it what it is.
class SceneWatch
{
public:
	void check(eng::Scene *running);
	// Lets go of the last scene (before the engine frees its scenes at exit).
	void clear() { last.reset(); }
	static std::string Name(const eng::Scene &scene);

private:
	// Held, so that a new scene can never be taken for the one it replaced
	// because it was allocated at the same address.
	eng::RefPtr<eng::Scene> last;
};
