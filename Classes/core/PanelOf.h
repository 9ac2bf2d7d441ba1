#pragma once

#include "Classes/core/CommonLayer.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerManager.h"

// A feature's panel by its layer tag. PanelOf<T>(tag) is the factory the
// feature supplies the hub with (HubLinks::SetPanel(tag, PanelOf<T>(tag))):
// each call builds a new T after T::initWithTag(tag). FindPanel<T>(tag) is
// the open panel a reply handler refreshes, found in the LayerManager at
// reply time: null when none is open under the tag, or when the panel
// registered there is not a T.
template <class T>
HubLinks::PanelFactory PanelOf(int tag)
{
	return [tag] { return eng::RefPtr<eng::Node>(CommonLayer::createWithTag<T>(tag)); };
}

template <class T>
T *FindPanel(int tag)
{
	return dynamic_cast<T *>(LayerManager::GetInstance()->GetLayerByTag(tag));
}
