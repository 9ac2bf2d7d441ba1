#pragma once

class HubLinks;
class NetManager;

// The events and the daily reward as the social feature plugs them in: the
// claim and daily-reward replies, the events and first-recharge panels
// under their layer tags and the daily-reward panel under its hub key.
namespace EventLinks {

void AddReplyRows(NetManager &net);
void Link(HubLinks &links);
void Reset();

} // namespace EventLinks
