/*
 * Fills and refreshes the strengthening panel, whose three list pages share one table of member
 * pointers, so the page code exists once. Opening a page clones a row for each piece in the
 * player's slot map. A tapped row goes through choose, which fills the information part, leaves
 * the uid in BagLogic for the strengthen request and moves the frame. UpdateEquip and UpdateGold
 * redraw from PlayerCard, so the new values have to be stored there before they are called.
 * CreatGUI has to run first, since the other methods search the layout it loads.
 */
#include "Classes/items/StrengthLayer.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/ResPaths.h"
#include "Classes/core/UpEquipConfig.h"
#include "Classes/core/util.h"
#include "Classes/items/itemsUi.h"
#include "engine/actions/FadeOut.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <map>

namespace {

// These orders count within different parents: HighlightZ inside btn_group and FrameZ inside a
// list, so the numbers cannot all be compared with each other.
constexpr int HiddenListZ = 3;
constexpr int ShownListZ = 5;
constexpr int HighlightZ = 2;
constexpr int FrameZ = 1;
constexpr int SuccessZ = 5;
constexpr const char *FrameName = "kuang";

// One page per slot kind: its list, rows and tab, what it shows of a piece
// and what the next level costs.
struct Kind
{
	const char *list;
	const char *rowPrefix;
	const char *tab;
	// Held by address and read when a tab is highlighted, so the table copies no string while
	// statics are being initialised.
	const std::string *highlight;
	const char *captionKey;
	// The member pointers pick a column per page: piece.*value is the stat a piece has, growth
	// what one level adds to it, and cost the price in the row of the next level.
	uint32_t Goods::*value;
	int32_t GoodsItems::*growth;
	int32_t UpEquip::*cost;
	// An ordered map, so the entry with the lowest key is the page's first row and its first
	// choice.
	std::map<uint32_t, Goods> PlayerCard::*slots;
	uint32_t BagLogic::*first;
};
// The index is the slot kind less one, and the kinds are the numbers a piece carries in place.
// Kind 2 reads Kinds[1]: def, def_add, clothes and clothesMap. A changed order here has to be
// followed by the tab handlers and by ShowWuqi, ShowHujia and ShowFabao, which pass fixed numbers.
const Kind Kinds[StrengthLayer::PageCount] = {
	{"weapon_panel", "weapon_", "btn_streng_wuqi", &ResPaths::StrengthenTabWuqiSelected, "QIANGHUA_ATK", &Goods::atk,
		&GoodsItems::atk_add, &UpEquip::weapon, &PlayerCard::weaponMap, &BagLogic::firstWeaponUid},
	{"armor_panel", "armor_", "btn_streng_hujia", &ResPaths::StrengthenTabHujiaSelected, "QIANGHUA_DEF", &Goods::def,
		&GoodsItems::def_add, &UpEquip::clothes, &PlayerCard::clothesMap, &BagLogic::firstArmorUid},
	{"fabao_panel", "fabao_", "btn_streng_fabao", &ResPaths::StrengthenTabFabaoSelected, "QIANGHUA_GAS", &Goods::hps,
		&GoodsItems::hp_add, &UpEquip::adder, &PlayerCard::adderMap, &BagLogic::firstTalismanUid},
};

// Gives null for anything outside 1 to 3. Callers rely on that for page 0, the value of
// currentPage before the first page is opened.
const Kind *KindOf(int kind)
{
	return kind >= 1 && kind <= StrengthLayer::PageCount ? &Kinds[kind - 1] : nullptr;
}

std::string Lang(const char *key)
{
	return LanguageConfig::GetInstance()->FindLang(key);
}

// A table's number as shown: never below zero.
uint32_t Shown(int32_t value)
{
	// The comparison comes before the cast: -5 becomes 0, where the cast alone would give
	// 4294967291.
	return static_cast<uint32_t>(std::max(0, value));
}

} // namespace

StrengthLayer::StrengthLayer() = default;
StrengthLayer::~StrengthLayer() = default;

bool StrengthLayer::initWithTag(int tag)
{
	return CommonLayer::initWithTag(tag);
}

void StrengthLayer::CreatGUI(uint32_t uid)
{
	// Set before a page is built, because showPieces compares each row's uid with it to scroll the
	// list to that piece.
	chosenUid = uid;
	rootWidget = LayoutFill::Load(guiLayer, LayoutFile);
	if(!rootWidget)
		return;
	const Goods piece = PlayerCard::GetAttribute()->FindEquip(uid);

	if(eng::Widget *tab = tabOf(1))
		tab->addTapListener([this](eng::Widget *sender) { OnClickweapon(sender); });
	if(eng::Widget *tab = tabOf(2))
		tab->addTapListener([this](eng::Widget *sender) { OnClickarmor(sender); });
	if(eng::Widget *tab = tabOf(3))
		tab->addTapListener([this](eng::Widget *sender) { OnClickfabao(sender); });
	if(eng::Widget *close = LayoutFill::Find(rootWidget, "btn_close_in", LayoutFile))
		close->addTapListener([this](eng::Widget *sender) { OnClose(sender); });
	// Passes no uid: the piece to strengthen is the one ShowStrengInfo last left in BagLogic.
	if(eng::Widget *strengthen = LayoutFill::Find(rootWidget, "btn_qh", LayoutFile))
		strengthen->addTapListener([](eng::Widget *) { BagLogic::GetInstance()->requestStrengthen(); });

	// Turning the page also chooses that page's first piece, so choose(uid) has to come afterwards
	// to put the requested piece in its place. With a place outside 1 to 3 no page is opened.
	if(KindOf(static_cast<int>(piece.place)))
		ChangeToNextPage(static_cast<int>(piece.place), tabOf(static_cast<int>(piece.place)));
	choose(uid);
	UpdateGold();
	NewPlayer::ShowOnRunningScene();
}

void StrengthLayer::choose(uint32_t uid)
{
	ShowStrengInfo(uid);
	OnSelected(uid);
}

void StrengthLayer::ShowStrengInfo(uint32_t uid)
{
	// Stored ahead of the early returns, so the button's target follows the choice even when the
	// information part is missing, and 0 clears it.
	BagLogic::GetInstance()->strengthenUid = uid;
	eng::Widget *info = LayoutFill::Find(rootWidget, "information_panel", LayoutFile);
	if(!info)
		return;
	if(uid == 0)
	{
		info->setVisible(false);
		return;
	}
	info->setVisible(true);
	const Goods piece = PlayerCard::GetAttribute()->FindEquip(uid);
	const GoodsItems goods = GoodsItemsConfig::GetInstance()->FindGoods(piece.id);
	// The cost row is that of the level to be reached: a piece at level 4 reads row 5.
	const UpEquip next = UpEquipConfig::GetInstance()->FindItem(util::AddCapped(piece.level, 1));

	auto *top = LayoutFill::Find<eng::Text>(info, "label_name_top", LayoutFile);
	auto *name = LayoutFill::Find<eng::Text>(info, "label_at_name", LayoutFile);
	LayoutFill::SetText(top, goods.name);
	LayoutFill::SetText(name, goods.name);
	if(auto *icon = LayoutFill::Find<eng::ImageView>(info, "pic_equip_icon", LayoutFile))
		icon->loadTexture(ResPaths::EquipIconFolder + goods.icon + ".png");
	StrengColor(
		LayoutFill::Find<eng::ImageView>(info, "pic_icon", LayoutFile), top, static_cast<uint32_t>(goods.quality));
	StrengColor(nullptr, name, static_cast<uint32_t>(goods.quality));

	// The kind comes from the item table here, not from the piece. For a place outside 1 to 3 the
	// name, icon and quality are already drawn, and the value, level and cost labels keep their
	// text.
	const Kind *kind = KindOf(goods.place);
	if(!kind)
		return;
	const uint32_t value = piece.*kind->value;
	LayoutFill::SetText(info, "label_text", Lang(kind->captionKey), LayoutFile);
	LayoutFill::SetText(info, "label_def", util::toString(value), LayoutFile);
	// A weapon with atk 120 and atk_add 15 shows 120 now and 135 next. A negative growth counts as
	// 0, so both labels would show 120.
	LayoutFill::SetText(info, "label_def_next", util::toString(util::AddCapped(value, Shown(goods.*kind->growth))), LayoutFile);
	LayoutFill::SetText(info, "label_strong", util::toString(piece.level), LayoutFile);
	LayoutFill::SetText(info, "label_strong_next", util::toString(util::AddCapped(piece.level, 1)), LayoutFile);
	LayoutFill::SetText(rootWidget, "label_use", util::toString(Shown(next.*kind->cost)), LayoutFile);
}

void StrengthLayer::OnSelected(uint32_t uid)
{
	const Goods piece = PlayerCard::GetAttribute()->FindEquip(uid);
	eng::ScrollView *list = GetScrollViewByPageIndex(static_cast<int>(piece.place));
	eng::Widget *row = rowOf(static_cast<int>(piece.place), uid);
	// Without a row for the uid nothing changes, and an earlier frame stays where it is.
	if(!list || !row)
		return;
	// The fixed name is how the previous frame is found; without this removal each tap would leave
	// another one behind. Other pages' lists are not touched and keep their frames.
	list->removeChildByName(FrameName);
	eng::RefPtr<eng::ImageView> frame = eng::ImageView::create(FrameImage);
	frame->setName(FrameName);
	frame->setScale9Enabled(true);
	frame->setSize(eng::Size(FrameWidth, FrameHeight));
	frame->setAnchorPoint(eng::Vec2(0, 0));
	// The row's own position is used with a lower left anchor, so frame and row line up as long as
	// the row template is anchored there too.
	frame->setPosition(row->getPosition());
	list->addChild(frame.get(), FrameZ);
}

// Redraws the one row in place instead of rebuilding the list. If that page has not been built
// there is no row, and just the information part and the success mark are refreshed.
// ShowStrengInfo also makes uid the target again, so the next tap on the button asks for the
// following level.
void StrengthLayer::UpdateEquip(int kind, uint32_t uid)
{
	if(const Kind *page = KindOf(kind))
		if(eng::Widget *row = rowOf(kind, uid))
		{
			const Goods piece = PlayerCard::GetAttribute()->FindEquip(uid);
			LayoutFill::SetText(row, "label_name", piece.name, RowFile);
			LayoutFill::SetText(row, "label_level", util::toString(piece.level), RowFile);
			LayoutFill::SetText(row, "label_value", util::toString(piece.*page->value), RowFile);
			LayoutFill::SetText(row, "label_place_text", Lang(page->captionKey), RowFile);
			if(auto *icon = LayoutFill::Find<eng::ImageView>(row, "icon", RowFile))
				icon->loadTexture(ResPaths::EquipIconFolder + piece.icon + ".png");
			showWearer(row, uid);
		}
	ShowStrengInfo(uid);
	ShowSuccessAnim();
}

void StrengthLayer::UpdateGold()
{
	const PlayerCard *player = PlayerCard::GetAttribute();
	// Mind the pairing: money goes to label_gold, and gold goes to label_copper_num.
	LayoutFill::SetText(rootWidget, "label_gold", util::toString(player->money), LayoutFile);
	LayoutFill::SetText(rootWidget, "label_copper_num", util::toString(player->gold), LayoutFile);
}

void StrengthLayer::ShowSuccessAnim()
{
	eng::Widget *info = LayoutFill::Find(rootWidget, "information_panel", LayoutFile);
	eng::Widget *mark = LayoutFill::Find(info, "img_success", LayoutFile);
	if(!mark)
		return;
	// Each success starts the fade again from full opacity.
	mark->stopAllActions();
	mark->setVisible(true);
	mark->setZOrder(SuccessZ);
	// FadeOut ends at opacity 0, which is where an earlier success has left the mark.
	mark->setOpacity(255);
	mark->runAction(eng::FadeOut::create(SuccessFade).get());
}

void StrengthLayer::ShowWuqi()
{
	showPieces(1);
}

void StrengthLayer::ShowHujia()
{
	showPieces(2);
}

void StrengthLayer::ShowFabao()
{
	showPieces(3);
}

// Fills a list from one template, cloned for each piece in map order. It removes no earlier rows,
// so a second call for a page would add them all again under the same names; ChangeToNextPage
// prevents that with pageBuilt.
void StrengthLayer::showPieces(int kind)
{
	const Kind *page = KindOf(kind);
	eng::ScrollView *list = GetScrollViewByPageIndex(kind);
	if(!page || !list)
		return;
	eng::RefPtr<eng::Widget> templ = eng::LayoutReader::loadFromFile(RowFile);
	const std::map<uint32_t, Goods> &slots = PlayerCard::GetAttribute()->*page->slots;
	if(!templ || slots.empty())
		return;
	// begin() may be read here because an empty map has already returned above.
	BagLogic::GetInstance()->*page->first = slots.begin()->first;
	const size_t n = slots.size();
	// Positions count up from the bottom. Three pieces give a height of 130 * 3 + 320 = 710 and
	// rows at y 580, 450 and 320, the first piece highest.
	list->setInnerContainerSize(eng::Size(ListWidth, RowStep * static_cast<float>(n) + ListFoot));

	size_t i = 0;
	for(const auto &entry : slots)
	{
		const Goods &piece = entry.second;
		const float y = RowStep * static_cast<float>(n - 1 - i) + ListFoot;
		++i;
		const GoodsItems goods = GoodsItemsConfig::GetInstance()->FindGoods(piece.id);
		eng::RefPtr<eng::Widget> row = templ->clone();
		row->setName(page->rowPrefix + util::toString(piece.uid));
		row->setPosition(0, y);
		if(piece.uid == chosenUid)
		{
			// The chosen row's top at the list's top, as far as the list reaches.
			const float view = list->getContentSize().height;
			// With ten pieces the inner height is 1620; in a view of 600 the lowest position is
			// -1020. The fifth row, at y 970, asks for 600 - 1100 = -500 and gets it, while the
			// last, at y 320, asks for 150 and is held at 0. The min keeps the lower bound from
			// passing 0 when the list is shorter than the view, as std::clamp needs ordered
			// bounds.
			const float lowest = std::min(0.f, view - list->getInnerContainerSize().height);
			list->setInnerContainerPosition(eng::Vec2(0, std::clamp(view - (y + RowStep), lowest, 0.f)));
		}

		auto *name = LayoutFill::Find<eng::Text>(row, "label_name", RowFile);
		LayoutFill::SetText(name, goods.name);
		LayoutFill::SetText(row, "label_level", util::toString(piece.level), RowFile);
		LayoutFill::SetText(row, "label_value", util::toString(piece.*page->value), RowFile);
		LayoutFill::SetText(row, "label_place_text", Lang(page->captionKey), RowFile);
		if(auto *icon = LayoutFill::Find<eng::ImageView>(row, "icon", RowFile))
			icon->loadTexture(ResPaths::EquipIconFolder + goods.icon + ".png");
		StrengColor(
			LayoutFill::Find<eng::ImageView>(row, "pic_icon_k", RowFile), name, static_cast<uint32_t>(goods.quality));
		showWearer(row, piece.uid);

		// The uid travels with the row as text; ChangeToNextEquip reads it back through
		// CarriedUid.
		row->setUserText(util::toString(piece.uid));
		row->setTouchEnabled(true);
		row->addTapListener([this](eng::Widget *sender) { ChangeToNextEquip(sender); });
		list->addChild(row.get());
	}
}

void StrengthLayer::showWearer(eng::Widget *row, uint32_t uid)
{
	// The wearer is found in two steps, from the uid to the piece and from its cardid to the card.
	// A card_id of 0 in the result counts as nobody, and the name label then keeps its present
	// text.
	const Goods piece = PlayerCard::GetAttribute()->FindEquip(uid);
	const CardsItem wearer = CardsItemConfig::GetInstance()->FindCards(piece.cardid);
	eng::Widget *badge = LayoutFill::Find(row, "pic_z", RowFile);
	if(badge)
		badge->setVisible(wearer.card_id != 0);
	auto *cardName = LayoutFill::Find<eng::Text>(row, "label_card_name", RowFile);
	if(wearer.card_id != 0 && cardName)
	{
		cardName->setText(wearer.card_name);
		cardName->setTextHorizontalAlignment(eng::TextHAlignment::left);
	}
}

void StrengthLayer::ChangeToNextPage(int page, eng::Widget *sender)
{
	// A second tap on the open tab changes nothing, so the chosen piece and the scroll position
	// stay.
	if(page == currentPage)
		return;
	// Looked up before currentPage changes. On the first opening this is page 0, which gives null,
	// and SwapLists then has nothing to hide.
	eng::ScrollView *shown = GetScrollViewByPageIndex(currentPage);
	if(const Kind *kind = KindOf(page))
	{
		ChangeBtnToSelectStatus(sender, *kind->highlight);
		if(!pageBuilt[page - 1])
		{
			// Built before choose runs, since the frame can be placed only on a row that exists.
			showPieces(page);
			pageBuilt[page - 1] = true;
		}
		const std::map<uint32_t, Goods> &slots = PlayerCard::GetAttribute()->*kind->slots;
		// An empty page chooses 0, which hides the information part.
		choose(slots.empty() ? 0 : slots.begin()->first);
	}
	SwapLists(shown, HiddenListZ, GetScrollViewByPageIndex(page), ShownListZ);
	currentPage = page;
}

eng::ScrollView *StrengthLayer::GetScrollViewByPageIndex(int page) const
{
	const Kind *kind = KindOf(page);
	return kind ? LayoutFill::Find<eng::ScrollView>(rootWidget, kind->list, LayoutFile) : nullptr;
}

eng::Widget *StrengthLayer::tabOf(int page) const
{
	const Kind *kind = KindOf(page);
	return kind ? LayoutFill::Find(rootWidget, kind->tab, LayoutFile) : nullptr;
}

eng::Widget *StrengthLayer::rowOf(int kind, uint32_t uid) const
{
	const Kind *page = KindOf(kind);
	eng::ScrollView *list = GetScrollViewByPageIndex(kind);
	if(!page || !list)
		return nullptr;
	// Rows live in the inner container under prefix plus uid, so weapon 17 is weapon_17. Until the
	// page is built the search finds nothing.
	return list->getInnerContainer()->findByName(page->rowPrefix + util::toString(uid));
}

void StrengthLayer::ChangeBtnToSelectStatus(eng::Widget *sender, const std::string &path)
{
	// The returned image is kept so that the next call can remove it.
	tabHighlight =
		MoveHighlight(LayoutFill::Find(rootWidget, "btn_group", LayoutFile), tabHighlight, sender, path, HighlightZ);
}

void StrengthLayer::StrengColor(eng::ImageView *frame, eng::Text *name, uint32_t quality)
{
	LayoutFill::ShowQuality(static_cast<int>(quality), frame, nullptr, name);
}

void StrengthLayer::OnClickweapon(eng::Widget *sender)
{
	ChangeToNextPage(1, sender);
}

void StrengthLayer::OnClickarmor(eng::Widget *sender)
{
	ChangeToNextPage(2, sender);
}

void StrengthLayer::OnClickfabao(eng::Widget *sender)
{
	ChangeToNextPage(3, sender);
}

void StrengthLayer::ChangeToNextEquip(eng::Widget *row)
{
	choose(CarriedUid(row));
}

void StrengthLayer::OnClose(eng::Widget *)
{
	NewPlayer::ShowOnRunningScene();
	Hub::ShowRunningHub();
	// May free the panel: the last thing it does.
	closeLayer();
}
