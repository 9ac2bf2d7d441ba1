/*
 * Sizes a scene to the Director's window size during init().
 */
#include "engine/scene/Scene.h"

namespace eng {

RefPtr<Scene> Scene::create()
{
	return make<Scene>();
}

bool Scene::init()
{
	if(!Node::init())
		return false;
	coverWindow();
	return true;
}

} // namespace eng
