#pragma once

#include <cstdint>

// The strengthening panel (layer tag LAYER_STRENGTH) as the inventory
// service sees it: a successful strengthen reply has it redraw the coins
// and the strengthened piece. The inventory feature's panel implements it;
// the service finds it through LayerManager at reply time and dynamic_casts,
// and skips it when it is not open.
class StrengthView
{
public:
	// The premium-currency and coin labels.
	virtual void UpdateGold() = 0;
	// Redraws the row of piece `uid` on the page of place `kind`, shows the
	// piece in the information part and plays the success mark.
	virtual void UpdateEquip(int kind, uint32_t uid) = 0;

protected:
	~StrengthView() = default;
};
