/*
 * Reaches the card panels by layer tag: open ones are looked up afresh on each call, so no panel
 * pointer is kept here, and new ones come from the HubLinks factories.
 */
#include "Classes/cards/CardPanels.h"

#include "Classes/cards/PartnerInfoView.h"
#include "Classes/cards/PartnerPanelView.h"
#include "Classes/cards/ResetSkillView.h"
#include "Classes/core/Hub.h"
#include "Classes/core/HubEntry.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/PanelOf.h"

namespace CardPanels {

PartnerPanelView *Collection()
{
	return FindPanel<PartnerPanelView>(LAYER_PARTNER);
}

CommonLayer *CollectionNode()
{
	return LayerManager::GetInstance()->GetLayerByTag(LAYER_PARTNER);
}

PartnerInfoView *Details()
{
	return FindPanel<PartnerInfoView>(LAYER_PARTNER_INFO);
}

ResetSkillView *ReRoll()
{
	return FindPanel<ResetSkillView>(LAYER_RESET_SKILL);
}

bool Open(int tag, int z)
{
	Hub *hub = Hub::Current();
	// The order matters: the hub is tested before use, and the factory before the hub is asked to
	// open.
	return hub && HubLinks::GetInstance().HasPanel(tag) && hub->Open(HubEntry::Panel(tag, z));
}

eng::RefPtr<eng::Node> Make(int tag)
{
	HubLinks &links = HubLinks::GetInstance();
	return links.HasPanel(tag) ? links.MakePanel(tag) : nullptr;
}

} // namespace CardPanels
