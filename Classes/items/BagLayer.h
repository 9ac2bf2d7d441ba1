#pragma once

#include "Classes/core/BagView.h"
#include "Classes/core/CommonLayer.h"
#include "Classes/core/Goods.h"
#include "engine/base/RefPtr.h"

#include <array>
#include <cstdint>
#include <string>

namespace eng {
class ImageView;
class Layout;
class ScrollView;
class Text;
class Widget;
} // namespace eng

// A is listed before b: worn pieces first, the one on the highest card id
// first, unworn ones last; within one card id the higher quality first.
bool CompareGoods(Goods a, Goods b);

// The inventory: four pages, materials with their use buttons and the
// weapons, armour and talismans, each piece's button opening strengthening.
// Opened by the card details panel for one card and one slot kind, it shows
// only that kind's page, and each piece's button puts it on the card or
// takes it off. Registered under LAYER_BAG while open; the hub opens it from
// "btn_packet" (z 100). It reads the player's maps when it builds a page and
// sends no request itself: its buttons call the inventory service, whose
// item-use reply redraws it.
class BagLayer : public CommonLayer, public BagView
{
public:
	static constexpr const char *LayoutFile = "BagItemRes/bag_scene.ExportJson";
	static constexpr const char *MaterialRowFile = "BagItemRes/bag_cl.ExportJson";
	static constexpr const char *PieceRowFile = "BagItemRes/bag_item.ExportJson";
	// Over the hub and over the card details.
	static constexpr int ZOrder = 100;
	// Pages: materials, then one per slot kind (kind + 1).
	static constexpr int MaterialPage = 1;
	static constexpr int PageCount = 4;
	// Row steps along the lists and their height.
	static constexpr float MaterialStep = 233;
	static constexpr float PieceStep = 232;
	static constexpr float ListHeight = 425;

	BagLayer();
	~BagLayer() override;

	// Registers the panel under `tag`; true.
	bool initWithTag(int tag);
	// Loads the layout, binds the tabs and shows the materials page.
	void CreateGUI();
	// The card whose pieces equip mode changes (before CreateGUI).
	void SetCardUid(uint32_t idx) { cardUid = idx; }
	// Equip mode for slot kind 1, 2 or 3: only that kind's page, no tab to tap.
	void SelectEquipById(int kind);

	// BagView: the balances, and each page built again from the maps.
	void UpdateGold() override;
	void ShowCailiao() override;
	void ShowWuqi() override;
	void ShowHujia() override;
	void ShowFabao() override;

	// Shows `page` (1 to 4), building it the first time, with the tab
	// `sender` highlighted (none for no sender).
	void ChangeToNextPage(int page, eng::Widget *sender);
	// The list of page 1 to 4; null for any other page.
	eng::ScrollView *GetScrollViewByPageIndex(int page) const;
	void ChangeBtnToSelectStatus(eng::Widget *sender, const std::string &path);
	// Hides every tab and stops them taking touches, then shows the tab of
	// slot kind `kind` again, still deaf to touches.
	void HideTabById(int kind);
	// The quality look of a piece's row.
	void ChangeColor(int quality, eng::ImageView *frame, eng::Text *qualityLabel, eng::Text *nameLabel);

	// Touch handlers.
	void OnClose(eng::Widget *sender);
	void OnClickCailiao(eng::Widget *sender);
	void OnClickWuqi(eng::Widget *sender);
	void OnClickHujia(eng::Widget *sender);
	void OnClickFabao(eng::Widget *sender);
	// A piece's button outside equip mode: strengthening for that piece.
	void ShowStrongPanel(eng::Widget *sender);
	// A piece's button in equip mode, per slot kind.
	void OnEquipWuqi(eng::Widget *sender);
	void OnEquipHujia(eng::Widget *sender);
	void OnEquipFabao(eng::Widget *sender);
	// Puts piece `uid` of slot `kind` on the card, or takes it off, and closes.
	void OnEquipReq(int kind, uint32_t uid);

	int GetCurrentPage() const { return currentPage; }
	int GetEquipKind() const { return equipKind; }
	uint32_t GetCardUid() const { return cardUid; }
	eng::Layout *GetRootWidget() const { return rootWidget; }

private:
	// The equipment page of slot kind 1, 2 or 3.
	void showPieces(int kind);
	eng::Widget *tabOf(int page) const;

	eng::RefPtr<eng::Layout> rootWidget;
	eng::RefPtr<eng::ImageView> tabHighlight;
	int currentPage = 0;
	std::array<bool, PageCount> pageBuilt{};
	uint32_t cardUid = 0;
	// The slot kind of equip mode; 0 outside it.
	int equipKind = 0;
};
