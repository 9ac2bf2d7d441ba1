#pragma once

#include "Classes/core/CommonLayer.h"
#include "Classes/core/StrengthView.h"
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

// Strengthening: the player's weapons, armour and talismans on three pages,
// one row above the other, the chosen piece framed, and for it the value
// and level now and after one more level with the coins that step costs.
// "btn_qh" asks the inventory service to strengthen the piece shown; the
// server decides, and its reply redraws the piece's row and the information
// part and plays the success mark. Opened by the inventory for one piece
// (which it closes); registered under LAYER_STRENGTH while open.
class StrengthLayer : public CommonLayer, public StrengthView
{
public:
	static constexpr const char *LayoutFile = "equip_strengthen.json";
	static constexpr const char *RowFile = "strengthen_item.json";
	static constexpr int ZOrder = 100;
	static constexpr int PageCount = 3;
	// Rows stand one above the other, the first at the top, above a foot of
	// room under the last.
	static constexpr float RowStep = 130;
	static constexpr float ListWidth = 400;
	static constexpr float ListFoot = 320;
	static constexpr const char *FrameImage = "ui/bag/strengthen/selected.png";
	static constexpr float FrameWidth = 402;
	static constexpr float FrameHeight = 122;
	static constexpr float SuccessFade = 1.0f;

	StrengthLayer();
	~StrengthLayer() override;

	// Registers the panel under `tag`; true.
	bool initWithTag(int tag);
	// Builds the panel on the page of piece `uid`, showing and framing it.
	void CreatGUI(uint32_t uid);

	// The information part for piece `uid` (hidden for 0); the piece "btn_qh"
	// strengthens.
	void ShowStrengInfo(uint32_t uid);
	// Frames the row of piece `uid` on its page.
	void OnSelected(uint32_t uid);
	// StrengthView: after a successful strengthening.
	void UpdateEquip(int kind, uint32_t uid) override;
	void UpdateGold() override;
	// "img_success" at full opacity, fading out over a second.
	void ShowSuccessAnim();

	// Page builders, one per slot kind.
	void ShowWuqi();
	void ShowHujia();
	void ShowFabao();
	// Shows `page` (1 to 3), building it the first time, with the tab
	// `sender` highlighted, and chooses its first piece.
	void ChangeToNextPage(int page, eng::Widget *sender);
	// The list of page 1 to 3; null for any other page.
	eng::ScrollView *GetScrollViewByPageIndex(int page) const;
	void ChangeBtnToSelectStatus(eng::Widget *sender, const std::string &path);
	// The quality look of a piece: frame image and name colour.
	void StrengColor(eng::ImageView *frame, eng::Text *name, uint32_t quality);

	// Touch handlers.
	void OnClickweapon(eng::Widget *sender);
	void OnClickarmor(eng::Widget *sender);
	void OnClickfabao(eng::Widget *sender);
	// A row: its piece is shown and framed.
	void ChangeToNextEquip(eng::Widget *row);
	void OnClose(eng::Widget *sender);

	int GetCurrentPage() const { return currentPage; }
	uint32_t GetChosenUid() const { return chosenUid; }
	eng::Layout *GetRootWidget() const { return rootWidget; }

private:
	void showPieces(int kind);
	// The piece shown and the piece framed are always the same one.
	void choose(uint32_t uid);
	eng::Widget *tabOf(int page) const;
	// The row of piece `uid` on the page of slot kind `kind`, or null.
	eng::Widget *rowOf(int kind, uint32_t uid) const;
	// The wearer's name on a row, or its badge hidden when nobody wears it.
	void showWearer(eng::Widget *row, uint32_t uid);

	eng::RefPtr<eng::Layout> rootWidget;
	eng::RefPtr<eng::ImageView> tabHighlight;
	int currentPage = 0;
	std::array<bool, PageCount> pageBuilt{};
	// The piece the panel was opened for.
	uint32_t chosenUid = 0;
};
