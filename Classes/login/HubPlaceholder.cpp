/*
 * Makes the empty scene through the engine's node factory.
 */
#include "Classes/login/HubPlaceholder.h"

eng::RefPtr<HubPlaceholder> HubPlaceholder::scene()
{
	return eng::Node::make<HubPlaceholder>();
}
