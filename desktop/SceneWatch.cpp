/*
 * Remembers the running scene and logs its readable class name when a different one appears.
 */
#include "desktop/SceneWatch.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

std::string ClassName(const std::type_info &type)
{
	int status = 0;
	std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
	// Falls back to the raw type name if demangling fails.
	return status == 0 && name ? name.get() : type.name();
}

} // namespace

void SceneWatch::check(eng::Scene *running)
{
	if(running == last.get())
		return;
	last = running;
	if(running)
		eng::log("scene: %s", Name(*running).c_str());
}

std::string SceneWatch::Name(const eng::Scene &scene)
{
	// Compares exact types, so a subclass of Scene keeps its own name.
	if(typeid(scene) == typeid(eng::Scene) && !scene.getChildren().empty())
		return ClassName(typeid(*scene.getChildren().front()));
	return ClassName(typeid(scene));
}
