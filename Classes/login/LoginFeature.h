#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

class HubLinks;
class NetManager;

// The login, hub and tutorial feature as the composition root plugs it in:
// the first scene (the login screen), the sign-in and role-creation
// replies, and the hub every other feature returns to.
namespace LoginFeature {

eng::RefPtr<eng::Scene> FirstScene();
void AddReplyRows(NetManager &net);
void Link(HubLinks &links);
void Reset();

} // namespace LoginFeature
