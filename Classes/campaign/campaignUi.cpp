/*
 * Gives panels their shared steps: loading a layout with its close button, checking energy before
 * a fight, and naming list items by id.
 */
#include "Classes/campaign/campaignUi.h"

#include "Classes/core/LangFormat.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/util.h"
#include "engine/ui/Layout.h"

eng::RefPtr<eng::Layout> LoadPanelLayout(eng::WidgetLayer &into, const char *file,
	std::function<void(eng::Widget *)> close)
{
	eng::RefPtr<eng::Layout> root = LayoutFill::Load(&into, file);
	if(root)
		LayoutFill::OnTap(root, "btn_close", file, std::move(close));
	return root;
}

bool CanPayEnergy(int32_t cost)
{
	// Exactly the cost is enough: with 5 energy a cost of 5 passes, and 6 shows the notice.
	if(PlayerCard::GetAttribute()->energy >= static_cast<uint32_t>(cost))
		return true;
	LayoutFill::Notice(LangFormat::Lang(LangFormat::EnergyLess, cost));
	return false;
}

std::string ItemName(uint32_t id)
{
	return "item_" + util::toString(id);
}
