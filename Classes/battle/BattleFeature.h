#pragma once

class HubLinks;
class NetManager;

// The battle playback's registration: what the composition root calls once
// for the client (and each test world) to plug the battle in.
namespace BattleFeature {

// The battle handles no reply of its own.
void AddReplyRows(NetManager &net);
// The battle entry the reply handlers reach through PlayerCard, and the
// result panel every battle ends in.
void Link(HubLinks &links);
// Drops the battle layer singleton and every link the battle keeps; for the
// tests, between worlds.
void Reset();

} // namespace BattleFeature
