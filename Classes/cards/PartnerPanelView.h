#pragma once

#include <cstdint>

// The card collection panel (layer tag LAYER_PARTNER) as the card logic's
// replies refresh it: they find the open panel through LayerManager at reply
// time, cast to this face and skip it when the panel is not open.
class PartnerPanelView
{
public:
	// Redraws the premium currency, coins and soul points.
	virtual void updateMoney() = 0;
	// Redraws the card list from PlayerCard::cardMap.
	virtual void updatePartner() = 0;
	// Redraws the souls tab.
	virtual void updatePartnerSoul() = 0;
	// Redraws the stage of the card with that idx after an advancement.
	virtual void UpdateStage(uint32_t idx) = 0;
	// Takes the advancement preview away.
	virtual void cancelAdvanced() = 0;

protected:
	~PartnerPanelView() = default;
};
