#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

class CommonLayer;
class PartnerInfoView;
class PartnerPanelView;
class ResetSkillView;

// The card panels as the card logic reaches them: the open ones, found by
// layer tag in the LayerManager at the moment they are needed (null while
// one is not open, or is not of the expected class), and new ones, built by
// the factories the feature supplies to HubLinks under their layer tags
// (none before a factory is supplied).
namespace CardPanels {

// The z orders they open at: the collection and the card details on the
// hub, the advancement popup on the collection, the skill re-roll over all.
constexpr int CollectionZ = 10;
constexpr int DetailsZ = 100;
constexpr int PopupZ = 999;
constexpr int ReRollZ = 1000;

PartnerPanelView *Collection();
CommonLayer *CollectionNode();
PartnerInfoView *Details();
ResetSkillView *ReRoll();

// Opens the panel of `tag` on the current hub at `z`; false, opening
// nothing, without a hub or a factory for the tag.
bool Open(int tag, int z);
// A new panel of `tag`, or null.
eng::RefPtr<eng::Node> Make(int tag);

} // namespace CardPanels
