#pragma once

class Cards;

// The card details panel (layer tag LAYER_PARTNER_INFO) as other features
// see it: the inventory's equip reply hands it the card again and has it
// redraw the card with its three pieces. The card feature's panel implements
// it; callers find it through LayerManager at reply time and dynamic_cast,
// and skip it when it is not open.
class CardDetailsView
{
public:
	// Takes a copy of the card to show.
	virtual void SetCardInfo(const Cards &card) = 0;
	// Redraws the card's attributes, fighting power and equipment slots.
	virtual void showEquipUI(int mode) = 0;

protected:
	~CardDetailsView() = default;
};
