/*
 * Builds the empty scene and hands it over as a counted reference.
 */
#include "Classes/core/PlaceholderScene.h"

eng::RefPtr<eng::Scene> PlaceholderScene::scene()
{
	return make<PlaceholderScene>();
}
