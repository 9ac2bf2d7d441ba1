#pragma once

#include "Classes/core/ActivityConfigs.h"
#include "Classes/core/CommonLayer.h"
#include "engine/base/RefPtr.h"

#include <vector>

namespace eng {
class Layout;
class ScrollView;
class Widget;
} // namespace eng

// The events panel: four tabs, the level, recharge and VIP rewards of the
// event table (one row each, its rewards as framed pictures and a claim
// button enabled while the row is unclaimed and, for level and VIP rows,
// its requirement met) and five free-energy rows by VIP level. Each tab tap
// rebuilds the list from the table and the player's current state; a
// granted claim grays its row's button in place (GiftLogic). Registered
// under 1016 while open; the hub opens it at z 100.
class ColorGiftLayer : public CommonLayer
{
public:
	static constexpr const char *LayoutFile = "colorful.json";
	// Rows stand this far apart, the first at the bottom of the list.
	static constexpr float RowStep = 170;
	static constexpr float RowWidth = 550;
	static constexpr int EnergyRows = 5;

	ColorGiftLayer();
	~ColorGiftLayer() override;

	// Loads the layout, binds the tabs and the close button and shows the
	// level tab; true.
	bool initWithTag(int tag);

	// The tabs: rows of type 4, 1 or 2 by requirement, and the energy rows.
	void ShowLevels(eng::Widget *sender);
	void ShowRecharge(eng::Widget *sender);
	void ShowVIP(eng::Widget *sender);
	void ShowEnergy(eng::Widget *sender);
	// Rebuilds the list from `rows`, in their order, as rows of `type`.
	void ShowItems(std::vector<ActivityItems> rows, int type);
	// "btn_colorful_close": shows the hub's widget layer and closes.
	void CloseColorful(eng::Widget *sender);

	// Largest requirement first (the tabs' order).
	static bool levels(const ActivityItems &a, const ActivityItems &b);

	eng::Layout *getRoot() const { return root; }
	eng::ScrollView *getGiftList() const { return giftList; }
	const std::vector<ActivityItems> &getLevelItems() const { return levelItems; }
	const std::vector<ActivityItems> &getRechargeItems() const { return rechargeItems; }
	const std::vector<ActivityItems> &getVipItems() const { return vipItems; }

private:
	// Fills `into` with the table's rows of `type`, sorted, and shows them.
	void showTab(std::vector<ActivityItems> &into, int type, const char *tab);
	// Moves the tab highlight onto the tab button named `tab`.
	void markTab(const char *tab);

	eng::RefPtr<eng::Layout> root;
	eng::RefPtr<eng::ScrollView> giftList;
	std::vector<ActivityItems> levelItems;
	std::vector<ActivityItems> rechargeItems;
	std::vector<ActivityItems> vipItems;
};
