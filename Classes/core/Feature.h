#pragma once

class HubLinks;
class NetManager;

// How a feature library plugs into the game: each feature folder has a
// namespace <F>Feature with these three functions, and the composition root
// (Classes/game/GameFeatures.cpp) lists one record per feature. Any of them
// may do nothing; none may be null.
struct Feature
{
	// For the log and test traces.
	const char *name;
	// Adds the rows of the replies the feature handles, at launch.
	void (*addReplyRows)(NetManager &net);
	// Hands the hub the feature's panels, button actions and hooks, at launch.
	void (*link)(HubLinks &links);
	// Drops the feature's singletons, so the next use starts afresh.
	void (*reset)();
};
