#pragma once

#include "engine/base/RefPtr.h"

#include <cstddef>
#include <deque>
#include <memory>

class WaittingBar;

// Shows and hides the modal waiting indicator around each request: the
// transport calls start_waitting() when it sends and end_waitting() when the
// reply or the failure has been handled. Each end removes the bar of the
// oldest start not yet ended, so starts and ends stay paired even when a
// scene change took a bar away; an end without a start does nothing.
// Main thread only.
class WaittingManager
{
public:
	static constexpr const char *kImage = "waitting.png";

	static WaittingManager *share_waitting_manage();
	// Forgets every bar (those on screen stay there); tests call it so that
	// each starts clean.
	static void Destroy();

	// One new waiting indicator on the running scene, at z 999 with tag 999.
	// Without a running scene there is nothing to cover: nothing is shown and
	// the matching end does nothing.
	void start_waitting();
	// Stops and removes the bar of the oldest start not yet ended, wherever
	// it is; nothing when every start has ended.
	void end_waitting();

	// Starts not yet ended.
	size_t pending_count() const { return bars.size(); }

	static std::unique_ptr<WaittingManager> _waitting_manage;

private:
	// Retained until their end: a bar whose scene has gone is only forgotten.
	// A start without a scene keeps a null entry so that its end is paired.
	std::deque<eng::RefPtr<WaittingBar>> bars;
};
