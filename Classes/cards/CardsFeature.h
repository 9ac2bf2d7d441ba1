#pragma once

class HubLinks;
class NetManager;

// The cards and formation feature as the composition root plugs it in: the
// hub's card-bag, recruiting, cultivation and formation buttons, and the
// card list of the sign-in.
namespace CardsFeature {

void AddReplyRows(NetManager &net);
void Link(HubLinks &links);
void Reset();

} // namespace CardsFeature
