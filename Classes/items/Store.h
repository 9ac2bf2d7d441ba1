#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

#include <cstdint>

namespace eng {
class Widget;
} // namespace eng

// The shop: the premium-currency balance, the player's VIP progress and a
// catalogue of the shop table's entries, each bought for premium currency
// with its buy button. A widget of the hub's widget layer (z 100, the sound
// switches hidden while it covers their place); not a registered panel, so
// the shop's replies find it in the running hub's widget layer by its name.
class Store : public eng::Layout
{
public:
	static constexpr const char *LayoutFile = "shop.json";
	static constexpr const char *RowFile = "shop_store_item.json";
	// The name replies find the open shop by.
	static constexpr const char *WidgetName = "store";
	// Entries past this id are not offered.
	static constexpr uint32_t LastShownId = 1025;
	// This entry shows a price of a tenth, whatever the table says.
	static constexpr uint32_t TenthPriceId = 1025;
	static constexpr float RowStep = 232;
	static constexpr float ListHeight = 425;
	static constexpr int CatalogueZ = 15;
	static constexpr uint32_t TopVipLevel = 12;

	// The open shop on the running hub, or null.
	static Store *Open();

	// Builds the shop from its layout and shows the catalogue; true.
	bool init() override;

	// Shows and fills the catalogue, once: nothing while it shows.
	void showStorePanel();
	// One row per offered entry, side by side in id order.
	void UpdateStore();
	// A buy button: buys the entry it stands for.
	void GetIdnum(eng::Widget *button);
	// "label_money" shows the player's premium currency.
	void UpdateMoney();
	// Asks the server for the player's balances again.
	void reflushGold();
	// Shows the hub's sound switch that matches the setting, then goes.
	void ClosePanel();

	eng::Layout *getRootLayout() const { return root; }
	eng::ScrollView *getStorePanel() const { return storePanel; }

private:
	void showVip();

	eng::RefPtr<eng::Layout> root;
	eng::RefPtr<eng::ScrollView> storePanel;
};
