#pragma once

#include "Classes/core/CardDetailsView.h"

#include <cstdint>

// The card details panel (layer tag LAYER_PARTNER_INFO) as the card logic's
// replies refresh it, beside what the inventory asks of it (CardDetailsView):
// found through LayerManager at reply time, skipped while it is not open.
class PartnerInfoView : public CardDetailsView
{
public:
	// Shows the skill a re-roll drew in place of the card's.
	virtual void updateCardSkill(uint32_t skillId) = 0;
	// Redraws the premium currency.
	virtual void updateMoney() = 0;
	// Redraws the card's portrait, frame, skill and stats.
	virtual void showCardIcon() = 0;
	// Puts the card's own skill back after a discarded re-roll.
	virtual void CancelReplace() = 0;

protected:
	~PartnerInfoView() = default;
};
