#pragma once

class HubLinks;
class NetManager;

// The cards and formation feature as the composition root plugs it in: the
// card logic's, the formation's and recruiting's replies, the hub's card
// bag, recruiting, formation and cultivation buttons with the formation
// panel and the collection's panels, and the card list of the sign-in.
namespace CardsFeature {

void AddReplyRows(NetManager &net);
void Link(HubLinks &links);
void Reset();

} // namespace CardsFeature
