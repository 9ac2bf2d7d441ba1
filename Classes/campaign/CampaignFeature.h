#pragma once

class HubLinks;
class NetManager;

// The campaign and activity dungeons as one feature of the game: the rows of
// the replies it handles, the hub's links to its panels and its entrance,
// and the reset of its singletons for tests.
namespace CampaignFeature {

void AddReplyRows(NetManager &net);
void Link(HubLinks &links);
void Reset();

} // namespace CampaignFeature
