/*
 * Draws one card's details into a loaded layout and turns its buttons into actions. initWithTag
 * takes PartnerLogic's selected card, looks it up again in the player's collection and fills the
 * labels, values, skill and slots from shownCard. SetCardInfo only swaps shownCard, so a redraw
 * has to follow it. Resolving goes out through PartnerLogic, whose replies come back through the
 * PartnerInfoView methods.
 */
#include "Classes/cards/PartnerInfo.h"

#include "Classes/cards/CardFigures.h"
#include "Classes/cards/CardPanels.h"
#include "Classes/cards/CardsUi.h"
#include "Classes/cards/PartnerLogic.h"
#include "Classes/cards/PartnerPanelView.h"
#include "Classes/core/CardLooks.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/SkillConfig.h"
#include "Classes/core/util.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

constexpr const char *File = PartnerInfo::LayoutFile;

// The three slots, by kind: the piece of the card in that place, the image
// that shows it and the button of an empty slot.
struct Slot
{
	int kind;
	// A pointer to member, so one table row can read its piece from whichever card is shown at the
	// time.
	std::shared_ptr<Goods> Cards::*piece;
	const char *image;
	const char *button;
	void (PartnerInfo::*handler)(eng::Widget *);
};
// The widget names are lookup keys into the layout, so spellings such as "bnt_close" have to agree
// with it.
const Slot Slots[] = {
	{PartnerInfo::Weapon, &Cards::weapon, "pic_weapon", "btn_weapon", &PartnerInfo::onEquipEvent},
	{PartnerInfo::Armour, &Cards::clothes, "pic_close", "bnt_close", &PartnerInfo::onEquipWhite},
	{PartnerInfo::Talisman, &Cards::adder, "pic_fabao", "btn_fabao", &PartnerInfo::onEquipFabao},
};

// A decimal of a card's 32-bit value.
std::string Number(uint32_t value)
{
	return util::toString(value);
}

// Caps the value so that a large unsigned one can't turn negative in the formatted text.
int32_t Signed(uint32_t value)
{
	return static_cast<int32_t>(std::min<uint32_t>(value, INT32_MAX));
}

} // namespace

PartnerInfo::PartnerInfo()
{
	PartnerLogic::GetInstance()->init();
}

PartnerInfo::~PartnerInfo() = default;

bool PartnerInfo::initWithTag(int tag)
{
	if(!CommonLayer::initWithTag(tag))
		return false;
	// Set before the layout loads, because the drawing below reads shownCard.
	SetCardInfo(PartnerLogic::GetInstance()->selectedCard);
	root = LayoutFill::Load(guiLayer, File);
	// Without its layout the layer still counts as initialised: it stays blank, with no button
	// wired.
	if(!root)
		return true;
	cardsPanel = LayoutFill::Find(root, "cads_panel", File);

	showCardIcon();
	showCardAttr();
	showCardSkill(shownCard.giftsskill);
	eng::log("initWithTag cardsinfo >>>> ");
	updateMoney();

	LayoutFill::OnTap(root, "btn_close_0", File, [this](eng::Widget *sender) { closeCardspanel(sender); });
	if(eng::Widget *change = LayoutFill::Find(root, "btn_change", File))
	{
		change->addTapListener([this](eng::Widget *sender) { ChangeSkill(sender); });
		// The shift is relative to the current position, so it belongs in this one-time setup;
		// repeating it would move the button again.
		change->setPosition(change->getPosition().x + ChangeShift, change->getPosition().y);
	}
	// 0 is enough here, as the values and power were drawn above.
	showEquipUI(0);
	return true;
}

void PartnerInfo::SetCardInfo(const Cards &card)
{
	// Only the idx of the given card is used; the values come from the held record, so an outdated
	// copy in the caller's hands is not what gets shown.
	shownCard = PlayerCard::GetAttribute()->FindCard(card.idx);
}

void PartnerInfo::showEquipUI(int full)
{
	if(full == 1)
	{
		showCardAttr();
		LayoutFill::SetText(cardsPanel, "lb_infofight", Number(shownCard.fighting), File);
	}
	// For each slot the button is wired and the old pictures removed; then an empty slot shows its
	// button, while a filled one hides it behind the piece's icon and frame.
	for(const Slot &slot : Slots)
	{
		eng::Widget *button = LayoutFill::Find(root, slot.button, File);
		if(button)
			button->addTapListener([this, handler = slot.handler](eng::Widget *sender) { (this->*handler)(sender); });
		eng::Widget *image = LayoutFill::Find(root, slot.image, File);
		if(!image)
			continue;
		// A redraw replaces what the last one drew.
		for(int drawn : {PieceTag, FrameTag})
			image->removeChildByTag(drawn);
		const std::shared_ptr<Goods> &piece = shownCard.*slot.piece;
		if(!piece)
		{
			if(button)
				button->setVisible(true);
			continue;
		}
		// The piece itself gives only the id here; icon and quality come from its goods table row,
		// and without a row nothing is drawn.
		const GoodsItems *row = GoodsItemsConfig::GetInstance()->FindGoodsById(piece->id);
		if(!row)
			continue;
		image->addChild(eng::ImageView::create("icon/equip/" + row->icon + ".png"), 0, PieceTag);
		if(button)
			button->setVisible(false);
		const CardLooks::ItemLook *look = CardLooks::ItemLookOf(row->quality);
		eng::RefPtr<eng::ImageView> frame = eng::ImageView::create(look ? look->frame : "");
		frame->setScale(FrameScale);
		image->addChild(frame, 0, FrameTag);
	}
	// An open collection redraws its list on each call, so a change of equipment shows there too.
	if(PartnerPanelView *collection = CardPanels::Collection())
		collection->updatePartner();
}

void PartnerInfo::updateCardSkill(uint32_t skillId)
{
	// Only the drawing changes: shownCard keeps its own giftsskill, which is what CancelReplace
	// draws again when the rolled skill is discarded.
	showCardSkill(skillId);
}

void PartnerInfo::updateMoney()
{
	const PlayerCard *player = PlayerCard::GetAttribute();
	// The names cross here: label_gold_0 shows the player's money and label_copper_0 the player's
	// gold.
	LayoutFill::SetText(root, "label_gold_0", Number(player->money), File);
	LayoutFill::SetText(root, "label_copper_0", Number(player->gold), File);
}

// Draws the labels and pictures that identify the card, with its level, stage, power and
// experience. Values and skill are left to showCardAttr and showCardSkill, so a caller that needs
// those redrawn calls them as well.
void PartnerInfo::showCardIcon()
{
	const eng::Color3B colour = CardLooks::Unpack(CardLooks::GetColorByQuality(static_cast<int>(shownCard.quality)));
	eng::Widget *panel = cardsPanel;
	LayoutFill::SetText(panel, "lb_name", shownCard.name, colour, File);
	LayoutFill::SetText(panel, "lb_quality", CardLooks::GetChinese(static_cast<int>(shownCard.quality)), colour, File);
	LayoutFill::SetImage(panel, "pic_icon_0", CardLooks::getCardbgPath(static_cast<int>(shownCard.quality)), File);
	LayoutFill::SetImage(panel, "pic_pro", CardLooks::GetIconPath(static_cast<int>(shownCard.race)), File);
	LayoutFill::SetText(panel, "lb_lv", Number(shownCard.level), File);
	LayoutFill::SetText(panel, "lb_lv1", Number(shownCard.level), File);
	LayoutFill::SetText(panel, "lb_infostage", Number(shownCard.stage), File);
	LayoutFill::SetText(panel, "lb_infofight", Number(shownCard.fighting), File);
	LayoutFill::SetImage(panel, "icon_hero_0", CardsUi::PortraitPath(shownCard.icon), File);
	// An isbag of 1 is the state PartnerLogic gives a card standing in the formation.
	LayoutFill::Show(panel, "pic_isfight", shownCard.isbag == 1, File);

	// The experience row: the level beside the bar, the bar filled by what
	// the level has of what it needs.
	const uint32_t needed = CardFigures::ExpNeeded(shownCard.level);
	if(eng::Widget *levelLabel = LayoutFill::Find(panel, "label_own_level_0_0", File))
		levelLabel->setPosition(-5, 25);
	if(eng::Widget *level = LayoutFill::Find(panel, "lb_lv1", File))
		level->setPosition(5, 25);
	// The separate "needed" and slash labels are hidden because curr_exp shows both numbers in one
	// text.
	LayoutFill::Show(panel, "need_exp", false, File);
	LayoutFill::Show(panel, "/", false, File);
	if(auto *exp = LayoutFill::Find<eng::Text>(panel, "curr_exp", File))
	{
		exp->setText(LangFormat::Lang(LangFormat::Exp, Signed(shownCard.exp), Signed(needed)));
		exp->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
		exp->setPosition(0, -25);
	}
	// With 30 of 120 the bar stands at 25; at the end of the curve needed is 0 and the bar is
	// full.
	if(auto *bar = LayoutFill::Find<eng::LoadingBar>(panel, "pic_exp_bar_0", File))
		bar->setPercent(static_cast<float>(CardFigures::ExpPercent(shownCard.exp, needed)));
	NewPlayer::ShowOnRunningScene();
}

void PartnerInfo::CancelReplace()
{
	showCardSkill(shownCard.giftsskill);
}

void PartnerInfo::showCardAttr()
{
	eng::Widget *panel = cardsPanel;
	LayoutFill::SetText(panel, "lb_hp", Number(shownCard.hp), File);
	LayoutFill::SetText(panel, "lb_gas", Number(shownCard.gas), File);
	LayoutFill::SetText(panel, "lb_atk", Number(shownCard.atk), File);
	LayoutFill::SetText(panel, "lb_def", Number(shownCard.def), File);
	LayoutFill::SetText(panel, "lb_baoji", util::toString(shownCard.critpro), File);
	LayoutFill::SetText(panel, "lb_gedang", util::toString(shownCard.parrypro), File);
	LayoutFill::SetText(panel, "TextArea_des", shownCard.des, File);
	if(eng::Widget *resolve = LayoutFill::Find(root, "btn_fenjie", File))
	{
		// The button's tag carries the card's idx to resolveCardConfirm; tags are int, hence the
		// cap.
		resolve->setTag(static_cast<int>(std::min<uint32_t>(shownCard.idx, INT32_MAX)));
		resolve->addTapListener([this](eng::Widget *sender) { resolveCardConfirm(sender); });
	}
}

void PartnerInfo::showCardSkill(uint32_t skillId)
{
	const Skills skill = SkillConfig::GetInstance()->FindItem(skillId);
	eng::Widget *panel = LayoutFill::Find(root, "skill_panel", File);
	LayoutFill::SetText(panel, "lb_skill_name", skill.skill_name, CardsUi::SkillNameColour(skill.quality), File);
	LayoutFill::Show(panel, "lb_skill_des", false, File);
	LayoutFill::SetText(panel, "lb_skill_level", util::toString(skill.lv), File);
	LayoutFill::SetImage(root, "iv_skill_icon_frame", CardLooks::GetIconFramePath(skill.quality), File);
	LayoutFill::SetImage(root, "skill_icon", CardsUi::SkillIconPath(skill.icon), File);
}

void PartnerInfo::OpenEquipBagPanel(uint32_t idx, int kind)
{
	HubLinks::GetInstance().OpenEquipBag(idx, kind);
}

void PartnerInfo::closeCardspanel(eng::Widget *)
{
	NewPlayer::ShowOnRunningScene();
	// Undoes the hiding done when the details opened. It comes before closeLayer because this
	// panel may not exist after that.
	PartnerLogic::ShowCollection(true);
	// May free the panel: the last thing it does.
	closeLayer();
}

void PartnerInfo::ChangeSkill(eng::Widget *)
{
	CardPanels::Open(LAYER_RESET_SKILL, CardPanels::ReRollZ);
}

void PartnerInfo::resolveCardConfirm(eng::Widget *sender)
{
	// A tag of 0 or less names no card, so no confirmation opens for it.
	if(!sender || sender->getTag() <= 0)
		return;
	// Kept in the panel because the confirmation's own buttons don't carry the idx; resolveCard
	// reads it from here.
	cardToResolve = static_cast<uint32_t>(sender->getTag());
	if(!root)
		return;
	// A confirmation still open is replaced, so repeated taps don't stack several.
	root->removeChildByName(ConfirmName);
	eng::RefPtr<eng::Widget> confirm = eng::LayoutReader::loadFromFile(ConfirmFile);
	if(!confirm)
		return;
	confirm->setName(ConfirmName);
	// Both buttons share one handler, which tells them apart by widget name.
	for(const char *button : {"btn_yes", "btn_no"})
		LayoutFill::OnTap(confirm, button, ConfirmFile, [this](eng::Widget *tapped) { resolveCard(tapped); });
	root->addChild(confirm, ConfirmZ);
}

void PartnerInfo::resolveCard(eng::Widget *sender)
{
	// Only "btn_yes" sends the request; either button then removes the confirmation.
	if(sender && sender->getName() == "btn_yes")
		PartnerLogic::GetInstance()->requestResolveCardByIdx(cardToResolve);
	// The tapped button is the confirmation's: it stays alive until its tap is over.
	if(root)
		root->removeChildByName(ConfirmName);
}

// The three slot handlers differ only in the kind they pass, which tells the inventory the place
// to fill.
void PartnerInfo::onEquipEvent(eng::Widget *)
{
	OpenEquipBagPanel(shownCard.idx, Weapon);
}

void PartnerInfo::onEquipWhite(eng::Widget *)
{
	OpenEquipBagPanel(shownCard.idx, Armour);
}

void PartnerInfo::onEquipFabao(eng::Widget *)
{
	OpenEquipBagPanel(shownCard.idx, Talisman);
}
