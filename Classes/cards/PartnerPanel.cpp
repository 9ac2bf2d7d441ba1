/*
 * Draws the card collection as a row of reused slots showing one page at a time, either of the
 * player's cards or of the soul kinds in the configuration. Both slot sets sit at the same places
 * in one list area, so a tab handler hides one set and switches partnersShown before it refills
 * the other. Widgets carry a list index, a card's idx or a card id in their tags; a tap handler
 * reads its tag back, finds the card from it, and opens a popup or sends a request through
 * PartnerLogic. The update methods can run again at any time, as they rebuild their data and fit
 * the page to it.
 */
#include "Classes/cards/PartnerPanel.h"

#include "Classes/cards/CardFigures.h"
#include "Classes/cards/CardsUi.h"
#include "Classes/cards/PartnerLogic.h"
#include "Classes/core/CardLooks.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/SkillConfig.h"
#include "Classes/core/util.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"

#include <algorithm>
#include <cmath>

namespace {

// Short names for the class's layout paths, so the free helpers below can use them without
// qualifying.
constexpr const char *File = PartnerPanel::LayoutFile;
constexpr const char *SlotFile = PartnerPanel::SlotFile;
constexpr const char *SoulFile = PartnerPanel::SoulSlotFile;
constexpr const char *InfoFile = PartnerPanel::SoulInfoFile;
constexpr const char *PreviewFile = PartnerPanel::PreviewFile;

constexpr const char *SoulIcon = "ui/partner/hun.png";
constexpr const char *PartnersSelected = "ui/partner/btn_huoban_selected.png";
constexpr const char *SoulsSelected = "ui/partner/btn_hunpo_selected.png";
constexpr const char *AdvanceGrey = "ui/partner/jinjiehui.png";
constexpr const char *AdvanceFull = "ui/partner/fullevel.png";
constexpr const char *AdvanceNormal = "ui/partner/btn_advanced01.png";
constexpr const char *AdvancePressed = "ui/partner/btn_advanced02.png";

std::string Number(uint32_t value)
{
	return util::toString(value);
}

// Meant for gains of zero or more, since the sign is fixed: 12 gives "+12".
std::string Plus(int64_t gain)
{
	return "+" + util::toString(static_cast<long long>(gain));
}

// Limits the value instead of letting the cast wrap: 3000000000 gives 2147483647, not a negative
// number.
int32_t ToInt32(int64_t value)
{
	return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The limit comes before the cast so that a quality above INT32_MAX can't turn negative on its way
// to the colour look-up.
eng::Color3B QualityColour(uint32_t quality)
{
	return CardLooks::Unpack(CardLooks::GetColorByQuality(static_cast<int>(std::min<uint32_t>(quality, INT32_MAX))));
}

int Look(uint32_t value)
{
	return static_cast<int>(std::min<uint32_t>(value, INT32_MAX));
}

// The advance button's pictures; only an open one takes touches.
void ShowAdvance(eng::Widget *slot, const Cards &card)
{
	auto *button = LayoutFill::Find<eng::Button>(slot, "btn_advanced", SlotFile);
	if(!button)
		return;
	const CardFigures::Advance state = CardFigures::AdvanceOf(card);
	// Too low and full each use one picture for both the normal and the pressed state, so the
	// button shows no reaction; only the open state has a pressed picture of its own.
	const char *normal = state == CardFigures::Advance::TooLow ? AdvanceGrey
		: state == CardFigures::Advance::Full                  ? AdvanceFull
															   : AdvanceNormal;
	button->loadTextureNormal(normal);
	button->loadTexturePressed(state == CardFigures::Advance::Open ? AdvancePressed : normal);
	// The tag is the card's idx, which OpenAdvance reads back. It is held to INT32_MAX because
	// TagOf takes a negative tag for none.
	button->setTag(static_cast<int>(std::min<uint32_t>(card.idx, INT32_MAX)));
	button->setTouchEnabled(state == CardFigures::Advance::Open);
}

// A tag read back as an index or id: none when negative.
bool TagOf(const eng::Widget *sender, uint32_t &value)
{
	// 0 passes, as it is a valid list index; callers that read an idx or id from the tag have to
	// rule out 0 themselves.
	if(!sender || sender->getTag() < 0)
		return false;
	value = static_cast<uint32_t>(sender->getTag());
	return true;
}

} // namespace

PartnerPanel::PartnerPanel()
{
	// init does nothing; the call matters because GetInstance makes the logic on first use.
	PartnerLogic::GetInstance()->init();
}

PartnerPanel::~PartnerPanel() = default;

bool PartnerPanel::initWithTag(int tag)
{
	if(!CommonLayer::initWithTag(tag))
		return false;
	root = LayoutFill::Load(guiLayer, File);
	// A missing layout still counts as success: the layer exists, but with no widgets and no
	// handlers.
	if(!root)
		return true;
	LayoutFill::OnTap(root, "btn_close", File, [this](eng::Widget *sender) { Close(sender); });
	LayoutFill::OnTap(root, "btn_huoban", File, [this](eng::Widget *sender) { ShowPartners(sender); });
	LayoutFill::OnTap(root, "btn_hunpo", File, [this](eng::Widget *sender) { ShowSouls(sender); });
	// Has to be set before updatePartner below, because MakeSlots builds nothing without a list
	// area.
	listArea = LayoutFill::Find(root, "huoban_panel", File);
	if(listArea)
		listArea->addTouchEventListener([this](eng::Widget *sender, eng::TouchEventType type) {
			// The page turns once, on release, from the whole distance between touch start and
			// end; a touch that ends in another event type turns nothing.
			if(type == eng::TouchEventType::ended)
				TurnPage(sender->getTouchStartPos().x, sender->getTouchEndPos().x);
		});
	partnerPage = 0;
	soulPage = 0;
	LayoutFill::SetImage(root, "pic_copper_0", SoulIcon, File);
	updatePartner();
	updateMoney();
	Highlight("btn_huoban", PartnersSelected);
	NewPlayer::ShowOnRunningScene();
	return true;
}

void PartnerPanel::updateMoney()
{
	LayoutFill::ShowBalances(root, File);
	LayoutFill::SetText(root, "lb_soulnum", Number(PlayerCard::GetAttribute()->sounum), File);
}

void PartnerPanel::updatePartner()
{
	// The list holds copies in display order. Picture tags are indices into it, so the slots must
	// be refilled after a rebuild before they are shown again; ShowPartners does this when the
	// rebuild happened behind the souls.
	cardList.clear();
	for(const auto &held : PlayerCard::GetAttribute()->cardMap)
		cardList.push_back(held.second);
	// The formation's order, kept stable so cards alike stay where they were.
	std::stable_sort(cardList.begin(), cardList.end(), CardFigures::ComesFirst);
	// Cards may have gone since the last fill, so the old page is fitted to the new count before
	// it is used to index the list.
	partnerPageCount = CardFigures::PageCount(cardList.size());
	partnerPage = CardFigures::ClampPage(partnerPage, partnerPageCount);
	// Slots are built once and then reused. If building failed the vector is still empty, and the
	// next update tries again.
	if(partnerSlots.empty())
		partnerSlots = MakeSlots(SlotFile);
	// A reply may redraw the list while the souls show: their slots stay.
	if(!partnersShown)
		return;
	// Slot i shows entry page * SlotsPerPage + i. With four slots to a page, for example, page 1
	// would cover entries 4 to 7; positions past the end of the list are hidden by
	// FillPartnerSlot.
	for(uint32_t i = 0; i < partnerSlots.size(); ++i)
		FillPartnerSlot(partnerSlots[i], partnerPage * CardFigures::SlotsPerPage + i);
}

void PartnerPanel::updatePartnerSoul()
{
	// The rows come from the configuration, not from what the player holds, so this tab lists the
	// same kinds whatever the player's souls are.
	std::vector<SoulItem> souls;
	for(const auto &row : CardsItemConfig::GetInstance()->GetSouls())
		souls.push_back(row.second);
	soulPageCount = CardFigures::PageCount(souls.size());
	soulPage = CardFigures::ClampPage(soulPage, soulPageCount);
	if(soulSlots.empty())
		soulSlots = MakeSlots(SoulFile);
	if(partnersShown)
		return;
	for(uint32_t i = 0; i < soulSlots.size(); ++i)
	{
		const uint32_t k = soulPage * CardFigures::SlotsPerPage + i;
		eng::Widget *slot = soulSlots[i];
		slot->setVisible(k < souls.size());
		if(k < souls.size())
			FillSoulSlot(slot, k, souls[k].card_id, souls[k].unreal_num);
	}
}

void PartnerPanel::UpdateStage(uint32_t idx)
{
	// Brings one card's slot up to date without sorting or refilling the page. The slot is found
	// by the name FillPartnerSlot gave it, so a card on another page has none and nothing happens.
	const Cards card = PlayerCard::GetAttribute()->FindCard(idx);
	eng::Widget *slot = listArea && card.idx != 0 ? listArea->findByName(SlotPrefix + Number(idx)) : nullptr;
	// Slots hidden by the souls tab keep their names, so being found doesn't mean being shown.
	if(!slot || !slot->isVisible())
		return;
	// Below the top stage the button stays as it is; at the top it gets the same look and touch
	// state as ShowAdvance gives a full card.
	if(card.stage >= CardFigures::TopStage)
		if(auto *button = LayoutFill::Find<eng::Button>(slot, "btn_advanced", SlotFile))
		{
			button->loadTextureNormal(AdvanceFull);
			button->loadTexturePressed(AdvanceFull);
			button->setTouchEnabled(false);
		}
	LayoutFill::SetText(slot, "label_jingjie", Number(card.stage), SlotFile);
	LayoutFill::SetText(slot, "label_power", Number(card.fighting), SlotFile);
}

void PartnerPanel::cancelAdvanced()
{
	// Called from the preview's own button too, which its tap keeps alive.
	if(preview)
		preview->removeFromParent();
	preview = nullptr;
}

void PartnerPanel::ShowPartners(eng::Widget *)
{
	Highlight("btn_huoban", PartnersSelected);
	// The flag must be set before updatePartner, which returns without filling the slots while
	// partnersShown is false.
	ShowSlots(soulSlots, false);
	partnersShown = true;
	updatePartner();
	updateMoney();
}

void PartnerPanel::ShowSouls(eng::Widget *)
{
	Highlight("btn_hunpo", SoulsSelected);
	ShowSlots(partnerSlots, false);
	// Cleared before updatePartnerSoul, which fills nothing while the partners show.
	partnersShown = false;
	updatePartnerSoul();
	updateMoney();
}

void PartnerPanel::TurnPage(float startX, float endX)
{
	// The distance is cut to whole units and must exceed SwipeBeyond; a drag of exactly that
	// length, or a fraction more, turns nothing.
	const double moved = std::trunc(static_cast<double>(endX) - startX);
	if(std::fabs(moved) <= SwipeBeyond)
		return;
	// A reference, so the step below changes the shown tab's own page and the other tab keeps its
	// place.
	uint32_t &page = partnersShown ? partnerPage : soulPage;
	const uint32_t count = partnersShown ? partnerPageCount : soulPageCount;
	// A drag to the right goes forward and one to the left goes back. Both tests avoid unsigned
	// wrap: page + 1 < count also fails for a count of 0, and page > 0 guards the decrement. With
	// 3 pages, page 2 stays at 2 on a further drag to the right.
	if(moved > 0 && page + 1 < count)
		++page;
	else if(moved < 0 && page > 0)
		--page;
	if(partnersShown)
		updatePartner();
	else
		updatePartnerSoul();
}

void PartnerPanel::OpenDetails(eng::Widget *sender)
{
	uint32_t k = 0;
	// The bound check covers a tag left from a longer list.
	if(TagOf(sender, k) && k < cardList.size())
		PartnerLogic::GetInstance()->requestCardExpandInfo(cardList[k]);
}

void PartnerPanel::OpenAdvance(eng::Widget *sender)
{
	uint32_t idx = 0;
	if(!TagOf(sender, idx))
		return;
	// Looked up afresh by idx rather than taken from cardList, so the preview shows the card as
	// held now. An idx of 0 in the result means it is not held.
	const Cards card = PlayerCard::GetAttribute()->FindCard(idx);
	if(card.idx == 0)
		return;
	if(card.stage >= CardFigures::TopStage)
	{
		LayoutFill::Notice("JINJIE_OVER");
		return;
	}
	// Closes a preview that is still open, so that preview never loses track of one on the layer.
	cancelAdvanced();
	preview = eng::LayoutReader::loadFromFile(PreviewFile);
	if(!preview)
		return;
	guiLayer->addWidget(preview);
	LayoutFill::SetText(preview, "lb_hp", Number(card.hp), PreviewFile);
	LayoutFill::SetText(preview, "lb_gas", Number(card.gas), PreviewFile);
	LayoutFill::SetText(preview, "lb_atk", Number(card.atk), PreviewFile);
	LayoutFill::SetText(preview, "lb_def", Number(card.def), PreviewFile);
	LayoutFill::OnTap(preview, "btn_back", PreviewFile, [this](eng::Widget *) { cancelAdvanced(); });

	const CardFigures::StageGains gains = CardFigures::NextStageGains(card);
	// With no next stage to show, the preview stays open with the present figures and its back
	// button, and its advance button gets no handler.
	if(!gains.next)
		return;
	LayoutFill::SetText(preview, "later_hp", Plus(gains.hp), PreviewFile);
	LayoutFill::SetText(preview, "later_gas", Plus(gains.gas), PreviewFile);
	LayoutFill::SetText(preview, "later_atk", Plus(gains.atk), PreviewFile);
	LayoutFill::SetText(preview, "later_def", Plus(gains.def), PreviewFile);
	LayoutFill::SetText(preview, "need_soul", Number(gains.needSoul), PreviewFile);
	// The text takes the present stage and four times the defence gain: a gain of 12 passes 48.
	// Both are limited to int32.
	LayoutFill::SetText(preview, "lb_info",
		LangFormat::Lang(LangFormat::AdvancedInfo, ToInt32(card.stage), ToInt32(4 * gains.def)), PreviewFile);
	if(eng::Widget *advance = LayoutFill::Find(preview, "btn_advanced", PreviewFile))
	{
		// The idx travels on in the new button's tag, so the handler captures nothing and reads
		// the card from the widget tapped.
		advance->setTag(sender->getTag());
		advance->addTapListener([](eng::Widget *tapped) {
			uint32_t advanced = 0;
			if(TagOf(tapped, advanced))
				PartnerLogic::GetInstance()->requetJinjie(advanced);
		});
	}
}

void PartnerPanel::OpenSoulCard(eng::Widget *sender)
{
	uint32_t cardId = 0;
	if(!TagOf(sender, cardId) || !root)
		return;
	const CardsItem card = CardsItemConfig::GetInstance()->FindCards(cardId);
	if(card.card_id == 0)
		return;
	// The info popup is found by name under root, so a second tap while it is open refills the
	// same one. Closing removes it, and the next tap loads a new one.
	eng::Widget *info = root->findByName(SoulInfoName);
	if(!info)
	{
		eng::RefPtr<eng::Widget> loaded = eng::LayoutReader::loadFromFile(InfoFile);
		if(!loaded)
			return;
		loaded->setName(SoulInfoName);
		root->addChild(loaded, SoulInfoZ);
		// The button's tap keeps the info alive until it is over.
		LayoutFill::OnTap(loaded, "btn_close_0", InfoFile,
			[this](eng::Widget *) { root->removeChildByName(SoulInfoName); });
		info = loaded;
	}
	info->setVisible(true);

	const eng::Color3B colour = QualityColour(card.quality);
	eng::Widget *panel = LayoutFill::Find(info, "cads_panel", InfoFile);
	LayoutFill::SetText(panel, "lb_name", card.card_name, colour, InfoFile);
	LayoutFill::SetText(panel, "lb_quality", CardLooks::GetChinese(Look(card.quality)), colour, InfoFile);
	LayoutFill::SetImage(panel, "pic_icon_0", CardLooks::getCardbgPath(Look(card.quality)), InfoFile);
	LayoutFill::SetImage(panel, "pic_pro", CardLooks::GetIconPath(Look(card.race)), InfoFile);
	LayoutFill::SetText(panel, "lb_infostage", Number(card.stage), InfoFile);
	LayoutFill::SetImage(panel, "icon_hero_0", CardsUi::PortraitPath(card.icon), InfoFile);
	LayoutFill::SetText(panel, "lb_hp", Number(card.hp), InfoFile);
	LayoutFill::SetText(panel, "lb_gas", Number(card.gas), InfoFile);
	LayoutFill::SetText(panel, "lb_atk", Number(card.atk), InfoFile);
	LayoutFill::SetText(panel, "lb_def", Number(card.def), InfoFile);
	LayoutFill::SetText(panel, "lb_baoji", util::toString(card.crit_pro), InfoFile);
	LayoutFill::SetText(panel, "lb_gedang", util::toString(card.parry_pro), InfoFile);
	LayoutFill::SetText(panel, "TextArea_des", card.des, InfoFile);

	const Skills skill = SkillConfig::GetInstance()->FindItem(card.gifts_skill);
	eng::Widget *skillPanel = LayoutFill::Find(info, "skill_panel", InfoFile);
	LayoutFill::SetText(skillPanel, "lb_skill_name", skill.skill_name, CardsUi::SkillNameColour(skill.quality),
		InfoFile);
	LayoutFill::Show(skillPanel, "lb_skill_des", false, InfoFile);
	LayoutFill::SetText(skillPanel, "lb_skill_level", util::toString(skill.lv), InfoFile);
	LayoutFill::SetImage(info, "iv_skill_icon_frame", CardLooks::GetIconFramePath(skill.quality), InfoFile);
	LayoutFill::SetImage(info, "skill_icon", CardsUi::SkillIconPath(skill.icon), InfoFile);
	// The player's money goes to the gold label and the player's gold to the copper label.
	const PlayerCard *player = PlayerCard::GetAttribute();
	LayoutFill::SetText(info, "label_gold_0", Number(player->money), InfoFile);
	LayoutFill::SetText(info, "label_copper_0", Number(player->gold), InfoFile);
}

void PartnerPanel::Convert(eng::Widget *sender)
{
	uint32_t cardId = 0;
	// 0 is the tag FillSoulSlot leaves when the configuration has no card for the soul, so nothing
	// is asked for then.
	if(!TagOf(sender, cardId) || cardId == 0)
		return;
	// A card of the kind, whatever its number: conversion would give a second.
	if(CardFigures::HoldsKind(cardId))
	{
		LayoutFill::Notice("YONGYOUKAPAI");
		return;
	}
	PartnerLogic::GetInstance()->requestHuanhua(cardId);
}

void PartnerPanel::Close(eng::Widget *)
{
	NewPlayer::ShowOnRunningScene();
	// May free the panel: the last thing it does.
	closeLayer();
}

std::vector<eng::RefPtr<eng::Widget>> PartnerPanel::MakeSlots(const char *file)
{
	std::vector<eng::RefPtr<eng::Widget>> slots;
	eng::RefPtr<eng::Widget> slotTemplate = eng::LayoutReader::loadFromFile(file);
	if(!slotTemplate || !listArea)
		return slots;
	// Compares addresses, not text: the caller has to pass the class's own constant, or the slots
	// get the soul handlers.
	const bool partners = file == SlotFile;
	for(uint32_t i = 0; i < CardFigures::SlotsPerPage; ++i)
	{
		// The loaded widget itself becomes the first slot and the others are cloned from it. A
		// failed clone ends the row early, and the slots made so far are still returned.
		eng::RefPtr<eng::Widget> slot = i == 0 ? slotTemplate : slotTemplate->clone();
		if(!slot)
			break;
		slot->setPosition(SlotWidth * static_cast<float>(i), 0);
		// Slots start hidden and are shown only once they are filled.
		slot->setVisible(false);
		listArea->addChild(slot);
		if(partners)
		{
			LayoutFill::OnTap(slot, "pic_cardbox", file, [this](eng::Widget *sender) { OpenDetails(sender); });
			LayoutFill::OnTap(slot, "btn_advanced", file, [this](eng::Widget *sender) { OpenAdvance(sender); });
		}
		else
		{
			LayoutFill::OnTap(slot, "icon_hero_male1_Clone", file,
				[this](eng::Widget *sender) { OpenSoulCard(sender); });
			LayoutFill::OnTap(slot, "btn_pohun", file, [this](eng::Widget *sender) { Convert(sender); });
		}
		slots.push_back(slot);
	}
	return slots;
}

void PartnerPanel::FillPartnerSlot(eng::Widget *slot, uint32_t k)
{
	if(k >= cardList.size())
	{
		// A hidden slot keeps no card's name, so a card's slot is found only where it shows.
		slot->setVisible(false);
		slot->setName(std::string());
		return;
	}
	const Cards &card = cardList[k];
	const eng::Color3B colour = QualityColour(card.quality);
	// UpdateStage finds the slot by this name, so the prefix and number must be put together the
	// same way in both places.
	slot->setName(SlotPrefix + Number(card.idx));
	LayoutFill::SetText(slot, "label_hero", card.name, colour, SlotFile);
	LayoutFill::SetText(slot, "label_quality", CardLooks::GetChinese(Look(card.quality)), colour, SlotFile);
	LayoutFill::SetImage(slot, "pic_cardbox", CardLooks::getCardbgPath(Look(card.quality)), SlotFile);
	// This tag is the position in cardList, while the advance button's is the card's idx; the two
	// handlers read them differently.
	if(eng::Widget *picture = LayoutFill::Find(slot, "pic_cardbox", SlotFile))
		picture->setTag(static_cast<int>(k));
	LayoutFill::SetText(slot, "label_lv", Number(card.level), SlotFile);
	LayoutFill::SetText(slot, "label_jingjie", Number(card.stage), SlotFile);
	LayoutFill::SetText(slot, "label_power", Number(card.fighting), SlotFile);
	LayoutFill::SetImage(slot, "pic_pro", CardLooks::GetIconPath(Look(card.race)), SlotFile);
	LayoutFill::SetImage(slot, "icon_hero_male", CardsUi::PortraitPath(card.icon), SlotFile);
	LayoutFill::Show(slot, "img_battel", card.isbag == 1, SlotFile);
	ShowAdvance(slot, card);
	slot->setVisible(true);
}

void PartnerPanel::FillSoulSlot(eng::Widget *slot, uint32_t k, uint32_t cardId, uint32_t need)
{
	const CardsItem card = CardsItemConfig::GetInstance()->FindCards(cardId);
	const eng::Color3B colour = QualityColour(card.quality);
	slot->setTag(static_cast<int>(k + 1));
	LayoutFill::SetText(slot, "lb_hun_name", card.card_name, colour, SoulFile);
	LayoutFill::SetText(slot, "lb_hun_quality", CardLooks::GetChinese(Look(card.quality)), colour, SoulFile);
	LayoutFill::SetImage(slot, "pic_cardbox_blue1", CardLooks::getCardbgPath(Look(card.quality)), SoulFile);
	LayoutFill::SetImage(slot, "pic_profe", CardLooks::GetIconPath(Look(card.race)), SoulFile);
	LayoutFill::SetText(slot, "lb_hun_lv", Number(card.card_lv), SoulFile);
	LayoutFill::SetText(slot, "lb_hun_num", Number(need), SoulFile);
	if(eng::Widget *picture = LayoutFill::Find(slot, "icon_hero_male1_Clone", SoulFile))
	{
		LayoutFill::SetImage(slot, "icon_hero_male1_Clone", CardsUi::PortraitPath(card.icon), SoulFile);
		picture->setTag(static_cast<int>(std::min<uint32_t>(cardId, INT32_MAX)));
		picture->setTouchEnabled(true);
	}
	// Uses the id from the card found, not the one passed in, so a missing card leaves 0 here and
	// Convert refuses it.
	if(eng::Widget *convert = LayoutFill::Find(slot, "btn_pohun", SoulFile))
		convert->setTag(static_cast<int>(std::min<uint32_t>(card.card_id, INT32_MAX)));
}

void PartnerPanel::Highlight(const char *tab, const char *picture)
{
	// The old picture goes first, even when the new tab isn't found, so at most one tab is marked.
	// The mark is a separate picture laid at the button's position; the button itself is not
	// changed.
	if(tabHighlight)
		tabHighlight->removeFromParent();
	tabHighlight = nullptr;
	eng::Widget *holder = LayoutFill::Find(root, "menu_tab", File);
	eng::Widget *button = LayoutFill::Find(root, tab, File);
	if(!holder || !button)
		return;
	tabHighlight = eng::ImageView::create(picture);
	tabHighlight->setPosition(button->getPosition());
	holder->addChild(tabHighlight, HighlightZ);
}

void PartnerPanel::ShowSlots(const std::vector<eng::RefPtr<eng::Widget>> &slots, bool shown)
{
	for(eng::Widget *slot : slots)
		slot->setVisible(shown);
}
