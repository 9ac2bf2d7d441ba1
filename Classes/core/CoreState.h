#pragma once

// The core's share of the game state that outlives a scene, dropped at once:
// the player, the open panels, the transport with its reply rows, the hub's
// links, the tutorial, the message box, the waiting indicators, the dialogs
// waiting for the platform and the tables. The composition root adds every feature's own on top of it
// (GameFeatures::ResetAll); suites that link the core alone call it directly.
// Main thread, with no request in flight.
class CoreState
{
public:
	static void Reset();
};
