#pragma once

#include "Classes/cards/PartnerPanelView.h"
#include "Classes/core/Cards.h"
#include "Classes/core/CommonLayer.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <vector>

namespace eng {
class Layout;
class Widget;
} // namespace eng

// The card collection: the partners tab lists the player's cards four to a
// page, formation cards first, each opening its details and, from level 6,
// an advancement preview whose button asks for the advancement; the souls
// tab lists every soul kind of the soul table four to a page, each showing
// the card it converts into and converting soul points into it. A swipe
// across the list turns the shown tab's page. Shows the premium currency,
// coins and soul points. The card logic opens it from the hub's partner
// button, registered under LAYER_PARTNER, and hides it behind the details.
class PartnerPanel : public CommonLayer, public PartnerPanelView
{
public:
	static constexpr const char *LayoutFile = "partner_scene.json";
	static constexpr const char *SlotFile = "parter_sc_item.json";
	static constexpr const char *SoulSlotFile = "partner_soul.json";
	static constexpr const char *SoulInfoFile = "hunpocardinfo.json";
	static constexpr const char *SoulInfoName = "hunpocardinfo";
	static constexpr const char *PreviewFile = "advanced.json";
	static constexpr const char *SlotPrefix = "parter_";
	static constexpr float SlotWidth = 230;
	// A drag of more than this many points across the list turns a page.
	static constexpr int SwipeBeyond = 100;
	static constexpr int HighlightZ = 2;
	static constexpr int SoulInfoZ = 10;

	PartnerPanel();
	~PartnerPanel() override;

	// Opens on the partners tab, page 0.
	bool initWithTag(int tag);

	// PartnerPanelView.
	void updateMoney() override;
	// The card list again from the player's cards, and, while its tab shows,
	// its page.
	void updatePartner() override;
	// The same for the souls tab.
	void updatePartnerSoul() override;
	void UpdateStage(uint32_t idx) override;
	void cancelAdvanced() override;

	// The tabs; both keep their page.
	void ShowPartners(eng::Widget *sender);
	void ShowSouls(eng::Widget *sender);
	// A swipe across the list from `startX` to `endX`: the end to the right
	// turns to the next page of the shown tab, to the left the one before.
	void TurnPage(float startX, float endX);
	// A card's picture: its details.
	void OpenDetails(eng::Widget *sender);
	// A card's advance button: the preview of its next stage.
	void OpenAdvance(eng::Widget *sender);
	// A soul's picture: the card it converts into.
	void OpenSoulCard(eng::Widget *sender);
	// A soul's button: the conversion, unless a card of the kind is held.
	void Convert(eng::Widget *sender);
	void Close(eng::Widget *sender);

	eng::Layout *getRoot() const { return root; }
	eng::Widget *getListArea() const { return listArea; }
	eng::Widget *getPreview() const { return preview; }
	const std::vector<Cards> &getCardList() const { return cardList; }
	bool isPartnersShown() const { return partnersShown; }
	uint32_t getPartnerPage() const { return partnerPage; }
	uint32_t getPartnerPageCount() const { return partnerPageCount; }
	uint32_t getSoulPage() const { return soulPage; }
	uint32_t getSoulPageCount() const { return soulPageCount; }
	// The four slots of either tab, once drawn.
	const std::vector<eng::RefPtr<eng::Widget>> &getPartnerSlots() const { return partnerSlots; }
	const std::vector<eng::RefPtr<eng::Widget>> &getSoulSlots() const { return soulSlots; }

private:
	// Four slots of the template, side by side in the list area.
	std::vector<eng::RefPtr<eng::Widget>> MakeSlots(const char *file);
	void FillPartnerSlot(eng::Widget *slot, uint32_t k);
	void FillSoulSlot(eng::Widget *slot, uint32_t k, uint32_t cardId, uint32_t need);
	void Highlight(const char *tab, const char *picture);
	void ShowSlots(const std::vector<eng::RefPtr<eng::Widget>> &slots, bool shown);

	std::vector<Cards> cardList;
	eng::RefPtr<eng::Widget> listArea;
	std::vector<eng::RefPtr<eng::Widget>> partnerSlots;
	std::vector<eng::RefPtr<eng::Widget>> soulSlots;
	bool partnersShown = true;
	uint32_t partnerPageCount = 1;
	uint32_t partnerPage = 0;
	uint32_t soulPageCount = 1;
	uint32_t soulPage = 0;
	eng::RefPtr<eng::Layout> root;
	eng::RefPtr<eng::Widget> preview;
	eng::RefPtr<eng::Widget> tabHighlight;
};
