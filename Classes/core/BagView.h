#pragma once

// The inventory panel (layer tag LAYER_BAG) as the inventory service sees
// it: the item-use reply has it redraw the balances and the lists the use
// changed. The inventory feature's panel implements it; the service finds
// it through LayerManager at reply time and dynamic_casts, and skips it
// when it is not open.
class BagView
{
public:
	// The premium-currency and coin labels.
	virtual void UpdateGold() = 0;
	// Each rebuilds one page from the player's maps: materials, then the
	// pieces of place 1, 2 and 3.
	virtual void ShowCailiao() = 0;
	virtual void ShowWuqi() = 0;
	virtual void ShowHujia() = 0;
	virtual void ShowFabao() = 0;

protected:
	~BagView() = default;
};
