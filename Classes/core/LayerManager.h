#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefArray.h"

#include <cstddef>
#include <memory>

class CommonLayer;

// The registry of open panels by layer tag (LayerTags.h): reply handlers find
// the panel they refresh, a panel drops itself when it closes, and the battle
// entry drops them all before the hub leaves the screen. It retains every
// panel it holds but never adds one to a scene or removes one from it.
// Main thread only.
class LayerManager : public eng::Ref
{
public:
	// Built on first use, lives to the end of the process.
	static LayerManager *GetInstance();
	~LayerManager() override;

	// Appends and retains the panel. A panel already registered, or null, is
	// refused with a log line, so one close always drops it.
	void AddLayer(CommonLayer *layer);
	// The first registered panel, in the order they were added, whose node
	// tag is `tag`; null when none is. Borrowed: do not keep it past the call
	// that may close the panel.
	CommonLayer *GetLayerByTag(int tag) const;
	// Drops (and releases) the first panel with the tag: 1, or 0 when none
	// has it. The panel's node stays where it is.
	int RomoveLayerByTag(int tag);
	// Drops this very panel: 1, or 0 when it is not registered. A panel that
	// closes itself uses it, so a panel sharing its tag keeps its entry.
	int RemoveLayer(CommonLayer *layer);
	// Drops every panel; nothing when none was ever added.
	void CleanAllLayer();
	// Logs "tag = 100000", then the tag of every registered panel in order.
	void Des() const;

	size_t GetLayerCount() const { return layers ? layers->size() : 0; }
	// Drops every panel and the array itself, as before the first AddLayer;
	// tests call it so that each starts clean.
	static void Destroy();

private:
	LayerManager() = default;

	// Null until the first panel is added; retains its panels.
	std::unique_ptr<eng::RefArray<CommonLayer>> layers;
};
