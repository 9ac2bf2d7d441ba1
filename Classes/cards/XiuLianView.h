#pragma once

class Cards;

// The cultivation panel (layer tag LAYER_XIULIAN) as cultivation's replies
// redraw it: they find the open panel through LayerManager at reply time,
// cast to this face and skip it when the panel is not open.
class XiuLianView
{
public:
	// After a transfer: the target's new level, then the source taken away.
	virtual void updateChuanLater(const Cards &target) = 0;
	virtual void hideXiu() = 0;
	// Shows the proposal waiting in XiuLianLogic, locking the other controls.
	virtual void cardCultive() = 0;
	// After an accepted proposal: the card's numbers, then the balances.
	virtual void updateCultCard() = 0;
	virtual void UpdateMoney() = 0;

protected:
	~XiuLianView() = default;
};
