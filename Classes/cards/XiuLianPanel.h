#pragma once

#include "Classes/cards/XiuLianView.h"
#include "Classes/core/Cards.h"
#include "Classes/core/CommonLayer.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <string>

namespace eng {
class ImageView;
class Layout;
class ScrollView;
class Text;
class Widget;
} // namespace eng

// Cultivation, registered under LAYER_XIULIAN; the hub opens it from
// "btn_growth". Two tabs: the transfer, where a spare card (out of the
// formation, level 3 or more) passes its experience into another by one of
// three transfer types, with the levels it would bring shown beforehand; and
// the cultivate tab, which steps through the cards, asks the server for a
// proposal in one of four modes and accepts or rejects it, every other
// control locked while a proposal waits. Requests go through XiuLianLogic,
// whose replies call back in here.
class XiuLianPanel : public CommonLayer, public XiuLianView
{
public:
	static constexpr const char *LayoutFile = "xiulian_scene.json";
	static constexpr const char *ListFile = "gongchuanxiu.json";
	static constexpr const char *EntryFile = "canxiu_item.json";
	// The card lists: an entry's step and the list's height.
	static constexpr float EntryStep = 235;
	static constexpr float ListHeight = 425;
	static constexpr int TabZ = 6;
	static constexpr int ListZ = 10;
	static constexpr int PreviewZ = 50;
	// Which card list is open (srcListFlag, desListFlag).
	static constexpr int SourceList = 1;
	static constexpr int TargetList = 2;
	// The proposal's labels: red, at x ResultX, one row per attribute type
	// 1 to 4 and one for the points.
	static constexpr float ResultX = 200;
	static constexpr float ResultY[4] = {191, 143, 97, 50};
	static constexpr float PointsY = 239;
	static constexpr float ResultFontSize = 24;
	// The transfer levels the preview counts up to.
	static constexpr uint32_t LevelCap = 100;

	// How many levels `pool` experience lifts a card at `level`: one for
	// each level's requirement it exceeds, in turn. Stops at the first level
	// the player-level table lacks, at a requirement of 0 or less, and at
	// LevelCap.
	static uint32_t LevelsGained(uint64_t pool, uint32_t level);

	XiuLianPanel();
	~XiuLianPanel() override;

	// Builds the screen on the cultivate tab, at the card of lowest idx.
	bool initWithTag(int tag);

	// Tabs.
	void OnClickChuangXiu(eng::Widget *sender);
	void OnClickLianXian(eng::Widget *sender);
	void ShowLianXianPanel();

	// The transfer tab: the card lists (kind SourceList or TargetList), a card
	// chosen from one, the transfer type, the preview and the request.
	void openPartnerLeft(eng::Widget *sender);
	void openPartner(eng::Widget *sender);
	void updateChuanPartnered(int kind);
	void closeGongchuanxiu(eng::Widget *sender);
	void updateChuanPartner(eng::Widget *sender);
	void showchuaned(eng::Widget *sender);
	void clickchuanType(eng::Widget *sender);
	void showExpinfo();
	void requestChuanLogic(eng::Widget *sender);
	// After a transfer: the target's new level, and the source gone.
	void updateChuanLater(const Cards &target) override;
	void hideXiu() override;

	// The cultivate tab: the card at the cursor, the arrows, the modes, the
	// request, the proposal and the answer to it.
	void updateLianxian();
	void updateCultCard() override;
	void UpdateMoney() override;
	void lianxianSelectLeft(eng::Widget *sender);
	void lianxianSelectRight(eng::Widget *sender);
	void cultiveType(eng::Widget *sender);
	int getType() const { return selectedMode; }
	void requestLianxianLogic(eng::Widget *sender);
	void cardCultive() override;
	void confirmCultive(eng::Widget *sender);
	void cancelCultive(eng::Widget *sender);
	// The nine controls a waiting proposal locks, and their release.
	void ChuanNotouch();
	void ChuanTouchEnabled();

	// "btn_close": drops a waiting proposal and closes.
	void Close(eng::Widget *sender);

	// The card the cultivate tab shows: the cursor's card, or, once that
	// card is gone, the one after it (the first after the last); 0 without
	// cards.
	uint32_t getCursorIdx();
	uint32_t getSrcIdx() const { return srcIdx; }
	uint32_t getDesIdx() const { return desIdx; }
	uint32_t getChuanType() const { return chuanType; }
	int getSrcListFlag() const { return srcListFlag; }
	int getDesListFlag() const { return desListFlag; }
	eng::Layout *getRoot() const { return root; }
	eng::Widget *getTransferTab() const { return chuanxiuPanel; }
	eng::Widget *getCultivateTab() const { return lianxianPanel; }
	eng::Widget *getCardList() const { return cardList; }

private:
	// Moves one of the three highlights onto `at` inside `container`.
	void Highlight(eng::RefPtr<eng::ImageView> &image, const std::string &texture, eng::Widget *at,
		eng::Widget *container, int z);
	void TabBrightByName(eng::Widget *tab, const std::string &texture);
	void changePics(eng::Widget *sender);
	void changechuanPics(eng::Widget *sender);
	void CloseCardList();
	void RemoveResults();
	void ShowAnswerButtons(bool shown);
	// The cultivate tab's mode buttons, arrows and request button take
	// touches (there is a card to cultivate) or not.
	void EnableCultivate(bool enabled);
	// Moves the cursor one card on (forward) or back, and redraws.
	void StepCursor(bool forward);

	eng::RefPtr<eng::Layout> root;
	eng::RefPtr<eng::Widget> chuanxiuPanel;
	eng::RefPtr<eng::Widget> ptnPanel;
	eng::RefPtr<eng::Widget> panelChuan;
	eng::RefPtr<eng::Widget> lianxianPanel;
	eng::RefPtr<eng::Widget> cardList;
	eng::RefPtr<eng::ImageView> tabHighlight;
	eng::RefPtr<eng::ImageView> modeHighlight;
	eng::RefPtr<eng::ImageView> typeHighlight;
	// Types 1 to 4, then the points.
	eng::RefPtr<eng::Text> results[5];

	int selectedMode = 0;
	uint32_t srcIdx = 0;
	uint32_t desIdx = 0;
	uint32_t chuanType = 0;
	int srcListFlag = 0;
	int desListFlag = 0;
	// A card number, looked up on each use.
	uint32_t cursorIdx = 0;
};
