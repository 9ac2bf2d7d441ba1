#pragma once

#include "Classes/cards/PartnerInfoView.h"
#include "Classes/core/Cards.h"
#include "Classes/core/CommonLayer.h"
#include "engine/base/RefPtr.h"

#include <cstdint>

namespace eng {
class Layout;
class Widget;
} // namespace eng

// The card details: one card of the collection in full (name, quality,
// level and experience bar, stage, power, race, portrait, formation mark,
// values, crit and parry, description, skill) with its three equipment
// slots, which open the inventory in equip mode for an empty one. From it
// the player opens the skill re-roll and resolves the card after a
// confirmation. Opened by the card details reply over the hidden
// collection, registered under LAYER_PARTNER_INFO; closing shows the
// collection again.
class PartnerInfo : public CommonLayer, public PartnerInfoView
{
public:
	static constexpr const char *LayoutFile = "cardsinfo.json";
	static constexpr const char *ConfirmFile = "resolve_confirm.json";
	static constexpr const char *ConfirmName = "resolve_confirm";
	static constexpr int ConfirmZ = 99;
	static constexpr float ChangeShift = 30;
	// Tags of the piece and its frame in a slot image.
	static constexpr int PieceTag = 101;
	static constexpr int FrameTag = 102;
	static constexpr float FrameScale = 1.5f;
	// Slot kinds, as equipment places.
	static constexpr int Weapon = 1;
	static constexpr int Armour = 2;
	static constexpr int Talisman = 3;

	PartnerInfo();
	~PartnerInfo() override;

	// Shows the card logic's selected card as the player holds it.
	bool initWithTag(int tag);

	// CardDetailsView: the held card of the given card's idx becomes the one
	// shown (the empty card when none is held); draws nothing.
	void SetCardInfo(const Cards &card) override;
	// With 1, the values and power too; then the three slots, and the open
	// collection's list.
	void showEquipUI(int full) override;
	// PartnerInfoView.
	void updateCardSkill(uint32_t skillId) override;
	void updateMoney() override;
	void showCardIcon() override;
	void CancelReplace() override;

	void showCardAttr();
	void showCardSkill(uint32_t skillId);
	// The inventory in equip mode for the card and slot kind, when the
	// inventory is there.
	void OpenEquipBagPanel(uint32_t idx, int kind);

	// Buttons.
	void closeCardspanel(eng::Widget *sender);
	void ChangeSkill(eng::Widget *sender);
	void resolveCardConfirm(eng::Widget *sender);
	void resolveCard(eng::Widget *sender);
	void onEquipEvent(eng::Widget *sender);
	void onEquipWhite(eng::Widget *sender);
	void onEquipFabao(eng::Widget *sender);

	eng::Layout *getRoot() const { return root; }
	const Cards &getShownCard() const { return shownCard; }

private:
	Cards shownCard;
	uint32_t cardToResolve = 0;
	eng::RefPtr<eng::Layout> root;
	eng::RefPtr<eng::Widget> cardsPanel;
	eng::RefPtr<eng::Widget> slotButtons[3];
};
