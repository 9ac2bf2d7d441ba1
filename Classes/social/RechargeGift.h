#pragma once

#include "Classes/core/CommonLayer.h"
#include "engine/base/RefPtr.h"

namespace eng {
class Layout;
class Widget;
} // namespace eng

// The first-recharge panel: the rewards of the first-recharge gift (event
// 19) and one button that claims them while the player's first-recharge
// flag is set and otherwise leads to the shop; its role is fixed when the
// panel is built. Registered under 1017 while open; the hub opens it at z
// 100. A granted claim closes it (GiftLogic).
class RechargeGift : public CommonLayer
{
public:
	static constexpr const char *LayoutFile = "recharge.json";
	// The claim button's tag: the pack type of the claim it sends.
	static constexpr int ClaimTag = 3;

	RechargeGift();
	~RechargeGift() override;

	// Loads the layout, sets up the buttons and fills the rewards; true.
	bool initRecharge(int tag);
	// The hub opens every registered panel through initWithTag.
	bool initWithTag(int tag) { return initRecharge(tag); }

	// The five rewards of the gift's row; a missing row leaves every slot empty.
	void ShowRecharge();
	// "btn_recharge" without a recharge: closes and opens the shop.
	void GotoShop(eng::Widget *sender);
	// "btn_recharge_close": shows the hub's widget layer and closes.
	void CloseRecharge(eng::Widget *sender);

	eng::Layout *getRoot() const { return root; }

private:
	void setUpButton();

	eng::RefPtr<eng::Layout> root;
};
