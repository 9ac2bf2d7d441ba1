#include "Classes/core/LayerManager.h"

#include "Classes/core/CommonLayer.h"
#include "engine/base/Log.h"

namespace {

constexpr size_t kInitialCapacity = 10;
// The first line of every dump, so a reader can find where it starts.
constexpr int kDumpMarker = 100000;

} // namespace

LayerManager *LayerManager::GetInstance()
{
	static LayerManager s_LayerManager;
	return &s_LayerManager;
}

LayerManager::~LayerManager()
{
	CleanAllLayer();
}

void LayerManager::AddLayer(CommonLayer *layer)
{
	if(!layer)
	{
		eng::log("LayerManager::AddLayer: null panel ignored");
		return;
	}
	if(!layers)
		layers = std::make_unique<eng::RefArray<CommonLayer>>(kInitialCapacity);
	// A second entry would keep the panel registered after its close.
	if(layers->contains(layer))
	{
		eng::log("LayerManager::AddLayer: panel with tag %i is already registered", layer->getTag());
		return;
	}
	layers->append(layer);
}

CommonLayer *LayerManager::GetLayerByTag(int tag) const
{
	if(!layers)
		return nullptr;
	for(CommonLayer *layer : *layers)
		if(layer->getTag() == tag)
			return layer;
	return nullptr;
}

int LayerManager::RomoveLayerByTag(int tag)
{
	if(!layers)
		return 0;
	for(size_t i = 0; i < layers->size(); ++i)
		if(layers->at(i)->getTag() == tag)
		{
			// The release may free the panel, whose destructor may come back here.
			layers->removeAt(i);
			return 1;
		}
	return 0;
}

int LayerManager::RemoveLayer(CommonLayer *layer)
{
	return layers && layers->remove(layer) ? 1 : 0;
}

void LayerManager::CleanAllLayer()
{
	if(layers)
		layers->removeAll();
}

void LayerManager::Des() const
{
	eng::log("tag = %i", kDumpMarker);
	if(!layers)
		return;
	for(CommonLayer *layer : *layers)
		eng::log("tag = %i", layer->getTag());
}

void LayerManager::Destroy()
{
	LayerManager *manager = GetInstance();
	// Taken out first: a panel freed here may look the registry up.
	std::unique_ptr<eng::RefArray<CommonLayer>> old = std::move(manager->layers);
	old.reset();
}
