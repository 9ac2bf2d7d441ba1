#pragma once

class HubLinks;
class NetManager;

// The cards and formation feature as the composition root plugs it in: the
// card logic's, the formation's, recruiting's and cultivation's replies, the
// hub's card bag, recruiting, formation and cultivation buttons with the
// formation, collection and cultivation panels, and the card list of the
// sign-in.
namespace CardsFeature {

void AddReplyRows(NetManager &net);
void Link(HubLinks &links);
void Reset();

} // namespace CardsFeature
