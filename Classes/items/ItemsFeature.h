#pragma once

class HubLinks;
class NetManager;

// The inventory and shop feature as the composition root plugs it in: the
// hub's inventory and shop buttons, the inventory service's replies and the
// equipment and materials of the sign-in.
namespace ItemsFeature {

void AddReplyRows(NetManager &net);
void Link(HubLinks &links);
void Reset();

} // namespace ItemsFeature
