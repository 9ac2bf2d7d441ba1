#pragma once

#include "Classes/core/AppDelegate.h"
#include "Classes/core/Feature.h"

#include <vector>

// The composition root: the one list of the game's features. The desktop
// client starts the game from it and every test fixture resets the game
// with it; a new feature is one line in GameFeatures.cpp.
namespace GameFeatures {

// Every feature, in the order they are plugged in.
const std::vector<Feature> &All();
// The start-up: login's first scene and every feature.
AppDelegate::Features ForStartUp();
// Drops every feature's singletons, then the core's (CoreState::Reset).
void ResetAll();

} // namespace GameFeatures
