#pragma once

class HubLinks;
class NetManager;

// The arena, social and events feature as the composition root plugs it in:
// the hub's arena, friends, mail, rankings and event buttons.
namespace SocialFeature {

void AddReplyRows(NetManager &net);
void Link(HubLinks &links);
void Reset();

} // namespace SocialFeature
