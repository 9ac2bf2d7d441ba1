#include "Classes/core/Hub.h"

#include "engine/scene/Director.h"

namespace {

Hub *current = nullptr;

} // namespace

Hub *Hub::Current()
{
	return current;
}

Hub *Hub::Running()
{
	return eng::Director::getInstance().getRunningSceneAs<Hub>();
}

Hub::Hub()
{
	current = this;
}

Hub::~Hub()
{
	if(current == this)
		current = nullptr;
}
