/*
 * Drives two tabs over the player's card map: one passes a source card's experience into a target,
 * the other steps through the cards and asks for stat changes to accept or drop. Taps set the
 * state kept here (srcIdx, desIdx, chuanType, cursorIdx, selectedMode), and the request methods
 * check it and hand it to XiuLianLogic. Replies come back through XiuLianLogic, which updates the
 * player's data first and then has the panel redraw. A proposal lives in XiuLianLogic's
 * pendingResults; once cardCultive shows it, closing, tabs, modes and arrows are locked until it
 * is confirmed or cancelled.
 */
#include "Classes/cards/XiuLianPanel.h"

#include "Classes/cards/XiuLianLogic.h"
#include "Classes/core/CardLooks.h"
#include "Classes/core/CultivationRules.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/PlayLvUpConfig.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/util.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char *TransferTab = "ui/xiulian/btn_chuanxiu_selected.png";
constexpr const char *CultivateTab = "ui/xiulian/btn_lianxian_selected.png";
constexpr const char *Chosen = "ui/xiulian/bottom-choseon.png";
constexpr int TabHighlightZ = 2;
constexpr int ChoiceHighlightZ = 10;
constexpr const char *TypeImages[CultivationRules::TransferTypes] = {"pic_bottom1", "pic_bottom2", "pic_bottom3"};
// In mode order from 1, so mode 1 is entry 0; another order would tie a button to a different mode
// and price.
constexpr const char *ModeButtons[CultivationRules::Modes] = {"btn_pt1", "btn_pt10", "btn_jx1", "btn_jx10"};
constexpr const char *Arrows[] = {"btn_xianleft", "btn_xianright"};
constexpr const char *ResultNames[] = {"lb_result1", "lb_result2", "lb_result3", "lb_result4", "lb_result_points"};
constexpr const char *EntryPrefix = "item_";
constexpr uint32_t SourceMinLevel = 3;
constexpr uint32_t InFormation = 1;

const char *const File = XiuLianPanel::LayoutFile;

std::string PortraitOf(const Cards &card)
{
	return "ui/bigHead/" + card.icon + ".png";
}

// The card's name in its quality's colour.
void ShowName(eng::Widget *root, const std::string &name, const Cards &card, const char *file)
{
	if(auto *label = LayoutFill::Find<eng::Text>(root, name, file))
	{
		label->setText(card.name);
		label->setColor(CardLooks::Unpack(CardLooks::GetColorByQuality(static_cast<int>(card.quality))));
	}
}

void SetTouch(eng::Widget *root, const std::string &name, bool enabled)
{
	if(eng::Widget *widget = LayoutFill::Find(root, name, File))
		widget->setTouchEnabled(enabled);
}

// A reference into XiuLianLogic, so clearing it here drops the proposal there too.
std::vector<Expandcard> &Pending()
{
	return XiuLianLogic::GetInstance()->pendingResults;
}

} // namespace

// Walks up from `level`, paying each row's next_need out of `pool`, and counts the levels paid
// for. The comparison is strict, so a pool equal to the need buys nothing: with needs of 100 and
// 150, a pool of 250 pays the first, has 150 left and stops at 1 level, while 251 gives 2.
// LevelCap, a missing row or a need of zero or less ends the walk.
uint32_t XiuLianPanel::LevelsGained(uint64_t pool, uint32_t level)
{
	const std::map<uint32_t, PlayerLvUp> &rows = PlayLvUpConfig::GetInstance()->GetItems();
	uint32_t gained = 0;
	for(uint32_t at = level; at < LevelCap; ++at)
	{
		auto row = rows.find(at);
		if(row == rows.end() || row->second.next_need <= 0)
			break;
		const uint64_t need = static_cast<uint64_t>(row->second.next_need);
		if(pool <= need)
			break;
		pool -= need;
		++gained;
	}
	return gained;
}

XiuLianPanel::XiuLianPanel()
{
	const std::map<uint32_t, Cards> &cards = PlayerCard::GetAttribute()->cardMap;
	cursorIdx = cards.empty() ? 0 : cards.begin()->first;
	XiuLianLogic::GetInstance()->init(this);
}

XiuLianPanel::~XiuLianPanel() = default;

bool XiuLianPanel::initWithTag(int tag)
{
	if(!CommonLayer::initWithTag(tag))
		return false;
	root = LayoutFill::Load(guiLayer, LayoutFile);
	if(!root)
		return true;
	chuanxiuPanel = LayoutFill::Find(root, "chuanxiu_panel", File);
	ptnPanel = LayoutFill::Find(chuanxiuPanel, "ptn_panel", File);
	panelChuan = LayoutFill::Find(chuanxiuPanel, "panel_chuan", File);
	lianxianPanel = LayoutFill::Find(root, "lianxian_panel", File);

	LayoutFill::OnTap(root, "btn_close", File, [this](eng::Widget *sender) { Close(sender); });
	LayoutFill::OnTap(root, "btn_chuanxiu", File, [this](eng::Widget *sender) { OnClickChuangXiu(sender); });
	LayoutFill::OnTap(root, "btn_lianxian", File, [this](eng::Widget *sender) { OnClickLianXian(sender); });
	if(eng::Widget *left = LayoutFill::Find(chuanxiuPanel, "left_panel", File))
	{
		left->setTouchEnabled(true);
		left->addTapListener([this](eng::Widget *sender) { openPartnerLeft(sender); });
	}
	if(eng::Widget *show = LayoutFill::Find(root, "show_chuanxiu", File))
	{
		show->setTouchEnabled(true);
		show->addTapListener([this](eng::Widget *sender) { openPartner(sender); });
	}
	for(uint32_t type = 0; type < CultivationRules::TransferTypes; ++type)
		if(eng::Widget *image = LayoutFill::Find(chuanxiuPanel, TypeImages[type], File))
		{
			// The tag carries the type to clickchuanType, which reads it back on a tap.
			image->setTag(static_cast<int>(type));
			image->setTouchEnabled(true);
			image->addTapListener([this](eng::Widget *sender) { clickchuanType(sender); });
		}
	changechuanPics(LayoutFill::Find(chuanxiuPanel, TypeImages[0], File));
	LayoutFill::OnTap(root, "btn_chuangxiu", File, [this](eng::Widget *sender) { requestChuanLogic(sender); });
	LayoutFill::OnTap(lianxianPanel, "btn_ok", File, [this](eng::Widget *sender) { confirmCultive(sender); });
	LayoutFill::OnTap(lianxianPanel, "btn_no", File, [this](eng::Widget *sender) { cancelCultive(sender); });

	UpdateMoney();
	TabBrightByName(LayoutFill::Find(root, "btn_lianxian", File), CultivateTab);
	ShowLianXianPanel();
	return true;
}

// Moves a highlight by removing the old image and making a new one at `at`, so each RefPtr owns
// one mark at most. Anchor and position are copied as they are, so the mark lines up when
// `container` shares the coordinates of `at`'s parent. With a null `at` or `container` the old
// mark goes and none replaces it.
void XiuLianPanel::Highlight(eng::RefPtr<eng::ImageView> &image, const std::string &texture, eng::Widget *at,
	eng::Widget *container, int z)
{
	if(image)
		image->removeFromParent();
	image = nullptr;
	if(!at || !container)
		return;
	image = eng::ImageView::create(texture);
	image->setAnchorPoint(at->getAnchorPoint());
	image->setPosition(at->getPosition());
	container->addChild(image, z);
}

void XiuLianPanel::TabBrightByName(eng::Widget *tab, const std::string &texture)
{
	Highlight(tabHighlight, texture, tab, LayoutFill::Find(root, "menu_tab", File), TabHighlightZ);
}

void XiuLianPanel::changePics(eng::Widget *sender)
{
	Highlight(modeHighlight, Chosen, sender, LayoutFill::Find(lianxianPanel, "lx_use_panel", File), ChoiceHighlightZ);
}

void XiuLianPanel::changechuanPics(eng::Widget *sender)
{
	Highlight(typeHighlight, Chosen, sender, LayoutFill::Find(chuanxiuPanel, "panel_bottom", File), ChoiceHighlightZ);
}

void XiuLianPanel::OnClickChuangXiu(eng::Widget *sender)
{
	TabBrightByName(sender, TransferTab);
	if(chuanxiuPanel)
	{
		chuanxiuPanel->setVisible(true);
		chuanxiuPanel->setZOrder(TabZ);
	}
	if(lianxianPanel)
		lianxianPanel->setVisible(false);
}

void XiuLianPanel::OnClickLianXian(eng::Widget *sender)
{
	TabBrightByName(sender, CultivateTab);
	ShowLianXianPanel();
}

void XiuLianPanel::ShowLianXianPanel()
{
	if(chuanxiuPanel)
		chuanxiuPanel->setVisible(false);
	if(!lianxianPanel)
		return;
	lianxianPanel->setVisible(true);
	lianxianPanel->setZOrder(TabZ);
	for(uint32_t mode = 1; mode <= CultivationRules::Modes; ++mode)
		if(eng::Widget *button = LayoutFill::Find(lianxianPanel, ModeButtons[mode - 1], File))
		{
			// The tag is the mode itself, 1 to 4, which cultiveType takes as selectedMode; the
			// name array counts from 0, hence the minus one.
			button->setTag(static_cast<int>(mode));
			button->addTapListener([this](eng::Widget *sender) { cultiveType(sender); });
		}
	LayoutFill::OnTap(lianxianPanel, "btn_xianleft", File, [this](eng::Widget *sender) { lianxianSelectLeft(sender); });
	LayoutFill::OnTap(lianxianPanel, "btn_xianright", File,
		[this](eng::Widget *sender) { lianxianSelectRight(sender); });
	LayoutFill::OnTap(lianxianPanel, "btn_lx", File, [this](eng::Widget *sender) { requestLianxianLogic(sender); });
	// The answers take touches only if visible, so hidden ones cannot answer a proposal that is
	// not there.
	for(const char *answer : {"btn_ok", "btn_no"})
		if(eng::Widget *button = LayoutFill::Find(lianxianPanel, answer, File))
			button->setTouchEnabled(button->isVisible());
	updateLianxian();
}

// The transfer tab.

void XiuLianPanel::openPartnerLeft(eng::Widget *)
{
	// Records that the source list was opened. It stays set after a card is picked, and
	// showchuaned and clickchuanType test it before they show the preview.
	srcListFlag = SourceList;
	updateChuanPartnered(SourceList);
}

void XiuLianPanel::openPartner(eng::Widget *)
{
	desListFlag = TargetList;
	updateChuanPartnered(TargetList);
}

// Builds the picker for one role: `kind` selects both the filter and the method that a tap on an
// entry calls.
void XiuLianPanel::updateChuanPartnered(int kind)
{
	CloseCardList();
	eng::RefPtr<eng::Widget> list = eng::LayoutReader::loadFromFile(ListFile);
	eng::RefPtr<eng::Widget> entryTemplate = eng::LayoutReader::loadFromFile(EntryFile);
	if(!list || !root)
		return;
	auto *scroll = LayoutFill::Find<eng::ScrollView>(list, "gongchuan_scro", ListFile);
	LayoutFill::OnTap(list, "btn_close", ListFile, [this](eng::Widget *sender) { closeGongchuanxiu(sender); });
	const std::map<uint32_t, Cards> &cards = PlayerCard::GetAttribute()->cardMap;
	if(scroll)
		scroll->setInnerContainerSize(eng::Size(EntryStep * static_cast<float>(cards.size()), ListHeight));

	float x = 0;
	size_t listed = 0;
	for(const auto &[idx, card] : cards)
	{
		// Cards already chosen in either role are left out, so one card cannot be both source and
		// target.
		if(idx == srcIdx || idx == desIdx)
			continue;
		// The conditional covers the whole test: a source is skipped when isbag is InFormation or
		// its level is under 3, a target when its level is 0.
		if(kind == SourceList ? card.isbag == InFormation || card.level < SourceMinLevel : card.level == 0)
			continue;
		// Each listed card gets its own clone of the one loaded template. Without the template or
		// the scroll view the loop ends with nothing listed, which leads to the notice below.
		eng::RefPtr<eng::Widget> entry = entryTemplate && scroll ? entryTemplate->clone() : nullptr;
		if(!entry)
			break;
		entry->setName(EntryPrefix + util::toString(idx));
		entry->setPosition(x, 0);
		// Advanced for listed cards only, so skipped ones leave no gap: three listed cards stand
		// at 0, EntryStep and twice EntryStep.
		x += EntryStep;
		ShowName(entry, "label_hero", card, EntryFile);
		LayoutFill::SetText(entry, "label_lv", util::toString(card.level), EntryFile);
		LayoutFill::SetImage(entry, "pic_pro", CardLooks::GetIconPath(static_cast<int>(card.race)), EntryFile);
		LayoutFill::SetImage(entry, "icon_hero_male", PortraitOf(card), EntryFile);
		LayoutFill::SetText(entry, "xiu_exp", util::toString(card.exp), EntryFile);
		LayoutFill::SetText(entry, "xiu_fight", util::toString(card.fighting), EntryFile);
		if(auto *box = LayoutFill::Find<eng::ImageView>(entry, "pic_cardbox_0", EntryFile))
		{
			LayoutFill::SetImage(box, "pic_cardbox_0", CardLooks::getCardbgPath(static_cast<int>(card.quality)),
				EntryFile);
			box->setUserText(util::toString(idx));
			box->setTouchEnabled(true);
			if(kind == SourceList)
				box->addTapListener([this](eng::Widget *sender) { updateChuanPartner(sender); });
			else
				box->addTapListener([this](eng::Widget *sender) { showchuaned(sender); });
		}
		scroll->addChild(entry);
		++listed;
	}
	if(listed == 0)
	{
		LayoutFill::Notice("NO_CARDS");
		return;
	}
	cardList = list;
	root->addChild(cardList, ListZ);
}

void XiuLianPanel::CloseCardList()
{
	if(cardList)
		cardList->removeFromParent();
	cardList = nullptr;
}

void XiuLianPanel::closeGongchuanxiu(eng::Widget *)
{
	srcListFlag = 0;
	desListFlag = 0;
	CloseCardList();
}

void XiuLianPanel::updateChuanPartner(eng::Widget *sender)
{
	if(!sender)
		return;
	// Read before CloseCardList, because the sender belongs to the list and may be freed with it.
	const uint32_t idx = util::toUint(sender->getUserText());
	CloseCardList();
	srcIdx = idx;
	if(panelChuan)
		panelChuan->setVisible(true);
	const Cards card = PlayerCard::GetAttribute()->FindCard(idx);
	ShowName(panelChuan, "lb_chuanxname", card, File);
	LayoutFill::SetText(panelChuan, "label_level", util::toString(card.level), File);
	LayoutFill::SetImage(panelChuan, "pic_profe", CardLooks::GetIconPath(static_cast<int>(card.race)), File);
	LayoutFill::SetImage(panelChuan, "icon_hero", PortraitOf(card), File);
	LayoutFill::SetImage(panelChuan, "pic_icon", CardLooks::getCardbgPath(static_cast<int>(card.quality)), File);
	if(desListFlag == TargetList)
		showExpinfo();
}

void XiuLianPanel::showchuaned(eng::Widget *sender)
{
	if(!sender)
		return;
	const uint32_t idx = util::toUint(sender->getUserText());
	CloseCardList();
	desIdx = idx;
	if(ptnPanel)
		ptnPanel->setVisible(true);
	const Cards card = PlayerCard::GetAttribute()->FindCard(idx);
	ShowName(ptnPanel, "lb_named", card, File);
	LayoutFill::SetText(ptnPanel, "lb_lvd", util::toString(card.level), File);
	LayoutFill::SetImage(ptnPanel, "gongchuan_pro", CardLooks::GetIconPath(static_cast<int>(card.race)), File);
	LayoutFill::SetText(chuanxiuPanel, "lb_bottomlv", util::toString(card.level), File);
	// The target's picture stands empty until a target is chosen.
	for(const char *name : {"img_hero", "pic_chuan"})
		if(eng::Widget *picture = LayoutFill::Find(chuanxiuPanel, name, File))
			picture->setVisible(true);
	LayoutFill::SetImage(chuanxiuPanel, "img_hero", PortraitOf(card), File);
	LayoutFill::SetImage(chuanxiuPanel, "pic_chuan", CardLooks::getCardbgPath(static_cast<int>(card.quality)), File);
	if(srcListFlag == SourceList)
		showExpinfo();
}

void XiuLianPanel::clickchuanType(eng::Widget *sender)
{
	// The range is checked on the signed tag, before the cast could turn a negative one into a
	// large type.
	if(!sender || sender->getTag() < 0 || sender->getTag() >= static_cast<int>(CultivationRules::TransferTypes))
		return;
	chuanType = static_cast<uint32_t>(sender->getTag());
	changechuanPics(sender);
	if(srcListFlag == SourceList && desListFlag == TargetList)
		showExpinfo();
}

// Previews the levels the target would gain, without asking the server: the source's level and exp
// become a total, chuanType turns that into the pool, and LevelsGained spends the pool from the
// target's level. The target's own exp has no part in the count. Without a source, the state
// hideXiu leaves, nothing is shown.
void XiuLianPanel::showExpinfo()
{
	if(srcIdx == 0)
		return;
	const PlayerCard *player = PlayerCard::GetAttribute();
	const Cards source = player->FindCard(srcIdx);
	const Cards target = player->FindCard(desIdx);
	const uint64_t pool = CultivationRules::Pool(CultivationRules::SourceTotal(source.level, source.exp), chuanType);
	if(auto *label = LayoutFill::Find<eng::Text>(chuanxiuPanel, "label_chuan_exp", File))
	{
		label->setVisible(true);
		label->setZOrder(PreviewZ);
		label->setText("+" + util::toString(LevelsGained(pool, target.level)));
	}
}

void XiuLianPanel::requestChuanLogic(eng::Widget *)
{
	if(srcIdx == 0)
	{
		LayoutFill::Notice("SRCIDX");
		return;
	}
	if(desIdx == 0)
	{
		LayoutFill::Notice("DESIDX");
		return;
	}
	const std::map<uint32_t, Cards> &cards = PlayerCard::GetAttribute()->cardMap;
	auto source = cards.find(srcIdx);
	// A successful transfer erases the source from the card map, so a card still holding a weapon,
	// clothes or an adder is refused by name. One no longer in the map passes this test.
	if(source != cards.end() && (source->second.weapon || source->second.clothes || source->second.adder))
	{
		LayoutFill::Notice(LangFormat::Lang(LangFormat::HaveEquip, source->second.name));
		return;
	}
	// The pills are the server's to check.
	XiuLianLogic::GetInstance()->requestChuanXiu(desIdx, srcIdx, chuanType);
}

// Called with the card from a successful reply, before hideXiu. The new level replaces the old on
// both labels, and the estimate is hidden as it no longer applies.
void XiuLianPanel::updateChuanLater(const Cards &target)
{
	const std::string level = util::toString(target.level);
	LayoutFill::SetText(ptnPanel, "lb_lvd", level, File);
	LayoutFill::SetText(chuanxiuPanel, "lb_bottomlv", level, File);
	if(eng::Widget *preview = LayoutFill::Find(chuanxiuPanel, "label_chuan_exp", File))
		preview->setVisible(false);
}

void XiuLianPanel::hideXiu()
{
	if(panelChuan)
		panelChuan->setVisible(false);
	// Zero means no source: the next request stops at its notice. desIdx is kept, so another
	// source can go into the same target.
	srcIdx = 0;
}

// The cultivate tab.

uint32_t XiuLianPanel::getCursorIdx()
{
	// Gives the card the cultivate tab stands on, corrected against the current map, since a
	// transfer can remove cards. Zero means no cards are held.
	const std::map<uint32_t, Cards> &cards = PlayerCard::GetAttribute()->cardMap;
	if(cards.empty())
		return cursorIdx = 0;
	// The cursor's card if still held, else the next higher idx, wrapping to the lowest. With
	// cards 3, 7 and 12, a cursor on a removed 7 moves to 12, and on a removed 12 to 3.
	auto at = cards.lower_bound(cursorIdx);
	if(at == cards.end())
		at = cards.begin();
	return cursorIdx = at->first;
}

void XiuLianPanel::EnableCultivate(bool enabled)
{
	for(const char *name : ModeButtons)
		SetTouch(lianxianPanel, name, enabled);
	for(const char *name : Arrows)
		SetTouch(lianxianPanel, name, enabled);
	SetTouch(lianxianPanel, "btn_lx", enabled);
}

void XiuLianPanel::updateLianxian()
{
	const uint32_t idx = getCursorIdx();
	if(idx == 0)
	{
		EnableCultivate(false);
		return;
	}
	// With a proposal waiting the buttons are left as they are, so a redraw does not undo the lock
	// cardCultive set.
	if(Pending().empty())
		EnableCultivate(true);
	const Cards card = PlayerCard::GetAttribute()->FindCard(idx);
	ShowName(lianxianPanel, "lb_lianxname", card, File);
	LayoutFill::SetText(lianxianPanel, "lb_xianlv", util::toString(card.level), File);
	LayoutFill::SetImage(lianxianPanel, "culti_pro", CardLooks::GetIconPath(static_cast<int>(card.race)), File);
	LayoutFill::SetImage(lianxianPanel, "icon_hero", PortraitOf(card), File);
	LayoutFill::SetImage(lianxianPanel, "pic_icon", CardLooks::getCardbgPath(static_cast<int>(card.quality)), File);
	updateCultCard();
}

void XiuLianPanel::updateCultCard()
{
	const uint32_t idx = getCursorIdx();
	if(idx == 0)
		return;
	const Cards card = PlayerCard::GetAttribute()->FindCard(idx);
	LayoutFill::SetText(lianxianPanel, "lb_attribute", util::toString(card.attrvalue), File);
	LayoutFill::SetText(lianxianPanel, "lb_hp", util::toString(card.hp), File);
	LayoutFill::SetText(lianxianPanel, "lb_atk", util::toString(card.atk), File);
	LayoutFill::SetText(lianxianPanel, "lb_def", util::toString(card.def), File);
	LayoutFill::SetText(lianxianPanel, "lb_gas", util::toString(card.gas), File);
}

void XiuLianPanel::UpdateMoney()
{
	LayoutFill::ShowBalances(root, File);
}

void XiuLianPanel::StepCursor(bool forward)
{
	// confirmCultive accepts for the cursor's card, so moving the cursor while a proposal waits
	// would pair the answer with a different card.
	if(!Pending().empty())
	{
		LayoutFill::Notice("CARDPEIYAMPOS");
		return;
	}
	const uint32_t idx = getCursorIdx();
	if(idx == 0)
		return;
	const std::map<uint32_t, Cards> &cards = PlayerCard::GetAttribute()->cardMap;
	auto at = cards.find(idx);
	// Forward wraps from the last card to the first, while backward stops at the first: with 3, 7
	// and 12, forward from 12 gives 3 and backward from 3 stays on 3.
	if(forward)
	{
		if(++at == cards.end())
			at = cards.begin();
	}
	else if(at != cards.begin())
		--at;
	cursorIdx = at->first;
	updateLianxian();
}

void XiuLianPanel::lianxianSelectLeft(eng::Widget *)
{
	StepCursor(false);
}

void XiuLianPanel::lianxianSelectRight(eng::Widget *)
{
	StepCursor(true);
}

void XiuLianPanel::cultiveType(eng::Widget *sender)
{
	if(!sender)
		return;
	selectedMode = sender->getTag();
	const CultivationRules::ModeCost *cost = CultivationRules::CostOf(static_cast<uint32_t>(std::max(0, selectedMode)));
	LayoutFill::SetText(lianxianPanel, "lb_needdes",
		cost ? LangFormat::Lang(LangFormat::CultiveTips, static_cast<int32_t>(cost->pills),
				   static_cast<int32_t>(cost->money))
			 : std::string(),
		File);
	changePics(sender);
}

// Points are the one price checked here; a shortage of pills or currency comes back as a refusal
// in XiuLianLogic's reply handler.
void XiuLianPanel::requestLianxianLogic(eng::Widget *)
{
	const uint32_t idx = getCursorIdx();
	if(idx == 0)
		return;
	const Cards card = PlayerCard::GetAttribute()->FindCard(idx);
	const CultivationRules::ModeCost *cost = CultivationRules::CostOf(static_cast<uint32_t>(std::max(0, selectedMode)));
	// Modes without pointsRequired skip this test. Where it applies, having exactly the points is
	// enough: a price of 10 stops a card with 9 and passes one with 10.
	if(cost && cost->pointsRequired && card.attrvalue < cost->points)
	{
		LayoutFill::Notice("ATTRIBUTE_LESS");
		return;
	}
	if(!cost)
	{
		LayoutFill::Notice("PENGYANDAN_TYPE");
		return;
	}
	XiuLianLogic::GetInstance()->requestLianxian(idx, static_cast<uint32_t>(selectedMode));
}

void XiuLianPanel::RemoveResults()
{
	for(eng::RefPtr<eng::Text> &label : results)
	{
		if(label)
			label->removeFromParent();
		label = nullptr;
	}
}

// The answer buttons and the request button trade places, so a second request cannot start while
// one proposal waits.
void XiuLianPanel::ShowAnswerButtons(bool shown)
{
	LayoutFill::Offer(LayoutFill::Find(lianxianPanel, "btn_ok", File), shown);
	LayoutFill::Offer(LayoutFill::Find(lianxianPanel, "btn_no", File), shown);
	LayoutFill::Offer(LayoutFill::Find(lianxianPanel, "btn_lx", File), !shown);
}

void XiuLianPanel::cardCultive()
{
	const std::vector<Expandcard> &pending = Pending();
	if(pending.empty() || !lianxianPanel)
		return;
	RemoveResults();
	const Expandcard &proposal = pending.front();
	// One label for each ResultY row and a last one for the points; the texts start empty, so an
	// attribute the proposal leaves alone shows nothing.
	for(size_t i = 0; i < std::size(results); ++i)
	{
		results[i] = eng::Text::create("", "", ResultFontSize);
		results[i]->setName(ResultNames[i]);
		results[i]->setColor(eng::Color3B(255, 0, 0));
		results[i]->setPosition(ResultX, i < std::size(ResultY) ? ResultY[i] : PointsY);
		lianxianPanel->addChild(results[i]);
	}
	// A type outside 1 to 4 has no row to show.
	auto row = [this](uint32_t type) -> eng::Text * {
		return type >= 1 && type <= std::size(ResultY) ? results[type - 1].get() : nullptr;
	};
	if(eng::Text *rise = row(proposal.attrtype1))
		rise->setText("+" + util::toString(proposal.value1));
	if(eng::Text *change = row(proposal.attrtype2))
		change->setText(util::toString(proposal.value2));
	// The points line is the sum of both values with a minus in front, the first widened before
	// the addition: 12 and 3 show as -15.
	results[std::size(ResultY)]->setText(
		"-" + util::toString(static_cast<long long>(proposal.value1) + proposal.value2));
	ShowAnswerButtons(true);
	ChuanNotouch();
}

// Leaves the answer buttons out, as they are the way back: confirmCultive and cancelCultive undo
// this lock through ChuanTouchEnabled.
void XiuLianPanel::ChuanNotouch()
{
	for(const char *name : {"btn_close", "btn_chuanxiu", "btn_lianxian"})
		SetTouch(root, name, false);
	EnableCultivate(false);
}

void XiuLianPanel::ChuanTouchEnabled()
{
	for(const char *name : {"btn_close", "btn_chuanxiu", "btn_lianxian"})
		SetTouch(root, name, true);
	EnableCultivate(getCursorIdx() != 0);
}

void XiuLianPanel::confirmCultive(eng::Widget *)
{
	ChuanTouchEnabled();
	RemoveResults();
	ShowAnswerButtons(false);
	XiuLianLogic *logic = XiuLianLogic::GetInstance();
	// The idx is the cursor's, which StepCursor kept in place while the proposal waited. The
	// figures change when cultiveResult brings the server's card, not here.
	logic->requestOkcultive(XiuLianLogic::Accept, getCursorIdx());
	logic->pendingResults.clear();
}

void XiuLianPanel::cancelCultive(eng::Widget *)
{
	// What the proposal cost stays paid.
	ChuanTouchEnabled();
	// No message is sent for a refusal; the proposal is just dropped on this side.
	RemoveResults();
	ShowAnswerButtons(false);
	Pending().clear();
}

void XiuLianPanel::Close(eng::Widget *)
{
	// XiuLianLogic outlives the panel, so a proposal left in it would make StepCursor refuse to
	// move in the next one.
	Pending().clear();
	// May free the panel: the last thing it does.
	closeLayer();
}
