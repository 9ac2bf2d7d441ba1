/*
 * Fills the inventory layout with rows from the player's maps, one page at a time. A tab tap ends
 * in ChangeToNextPage, which builds a list on its first visit and then swaps it with the one on
 * show. The three equipment pages share one builder, steered by a table of member pointers. Row
 * buttons carry a uid as user text, and their handlers read it back and pass it to BagLogic. What
 * a piece's button does is fixed while its row is built, so the card and slot kind must be set
 * before that page is first shown.
 */
#include "Classes/items/BagLayer.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/ResPaths.h"
#include "Classes/core/util.h"
#include "Classes/items/StrengthLayer.h"
#include "Classes/items/itemsUi.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// SwapLists gets both values, so the list on show lies above the one it replaces.
constexpr int HiddenListZ = 0;
constexpr int ShownListZ = 5;
constexpr int HighlightZ = 2;
constexpr int DescriptionZ = 4;
const eng::Size DescriptionSize(165, 220);
const eng::Vec2 DescriptionPosition(115, 100);

// The four pages: their list, tab and the tab's highlight.
struct Page
{
	const char *list;
	const char *tab;
	// Holds the path's address, so the string is read when a page is shown and not while the table
	// is set up.
	const std::string *highlight;
};
// Indexed by page - 1. The names must match the layout as they stand: the armour list is
// huajia_panel while its tab is btn_hujia.
const Page Pages[BagLayer::PageCount] = {
	{"cailiao_panel", "btn_cailiao", &ResPaths::BagTabCailiaoSelected},
	{"wuqi_panel", "btn_wuqi", &ResPaths::BagTabWuqiSelected},
	{"huajia_panel", "btn_hujia", &ResPaths::BagTabHujiaSelected},
	{"fabao_panel", "btn_fabao", &ResPaths::BagTabFabaoSelected},
};

// The equipment pages, one per slot kind (page kind + 1).
struct PiecePage
{
	const char *rowPrefix;
	const char *captionKey;
	uint32_t Goods::*value;
	std::shared_ptr<Goods> Cards::*worn;
	std::map<uint32_t, Goods> PlayerCard::*slots;
	void (BagLayer::*onEquip)(eng::Widget *);
};
// Indexed by slot kind - 1, while the page number is kind + 1: kind 2 uses PiecePages[1], page 3
// and Pages[2]. A further kind needs a row in both tables, with IsKind and PageCount widened to
// match.
const PiecePage PiecePages[] = {
	{"equip_", "QIANGHUA_ATK", &Goods::atk, &Cards::weapon, &PlayerCard::weaponMap, &BagLayer::OnEquipWuqi},
	{"armor_", "QIANGHUA_DEF", &Goods::def, &Cards::clothes, &PlayerCard::clothesMap, &BagLayer::OnEquipHujia},
	{"fabao_", "QIANGHUA_GAS", &Goods::hps, &Cards::adder, &PlayerCard::adderMap, &BagLayer::OnEquipFabao},
};

bool IsKind(int kind)
{
	return kind >= 1 && kind <= 3;
}

std::string Lang(const char *key)
{
	return LanguageConfig::GetInstance()->FindLang(key);
}

} // namespace

bool CompareGoods(Goods a, Goods b)
{
	// Pieces with (card id, quality) of (0, 5), (7, 2) and (7, 4) come out as (7, 4), (7, 2), (0,
	// 5). Equal pairs give false both ways round, which the sort relies on.
	if(a.cardid != b.cardid)
		return a.cardid > b.cardid;
	// Compared as unsigned, so a negative quality would rank above every non-negative one.
	return static_cast<uint32_t>(a.quality) > static_cast<uint32_t>(b.quality);
}

BagLayer::BagLayer() = default;
BagLayer::~BagLayer() = default;

bool BagLayer::initWithTag(int tag)
{
	return CommonLayer::initWithTag(tag);
}

void BagLayer::CreateGUI()
{
	rootWidget = LayoutFill::Load(guiLayer, LayoutFile);
	if(!rootWidget)
		return;
	if(eng::Widget *close = LayoutFill::Find(rootWidget, "btn_close", LayoutFile))
		close->addTapListener([this](eng::Widget *sender) { OnClose(sender); });
	eng::Widget *materials = tabOf(MaterialPage);
	if(materials)
		materials->addTapListener([this](eng::Widget *sender) { OnClickCailiao(sender); });
	// currentPage is still 0 here, so the materials page is not taken for the one already on show
	// and gets built. A missing tab costs only the highlight.
	ChangeToNextPage(MaterialPage, materials);
	if(eng::Widget *tab = tabOf(2))
		tab->addTapListener([this](eng::Widget *sender) { OnClickWuqi(sender); });
	if(eng::Widget *tab = tabOf(3))
		tab->addTapListener([this](eng::Widget *sender) { OnClickHujia(sender); });
	if(eng::Widget *tab = tabOf(4))
		tab->addTapListener([this](eng::Widget *sender) { OnClickFabao(sender); });
	UpdateGold();
	NewPlayer::ShowOnRunningScene();
	// The equipment pages are built later, from the slot maps as they are now.
	BagLogic::GetInstance()->parseEquip();
}

void BagLayer::SelectEquipById(int kind)
{
	// Set before the page is built, because showPieces compares it with the page's kind to choose
	// each button's action. A page built earlier keeps its buttons, as ChangeToNextPage does not
	// build it twice.
	equipKind = kind;
	if(tabHighlight)
		tabHighlight->setVisible(false);
	// Kind 2 opens page 3. With no sender, the highlight hidden above is left alone.
	ChangeToNextPage(kind + 1, nullptr);
	HideTabById(kind);
}

void BagLayer::UpdateGold()
{
	LayoutFill::ShowBalances(rootWidget, LayoutFile);
}

void BagLayer::ShowCailiao()
{
	eng::ScrollView *list = GetScrollViewByPageIndex(MaterialPage);
	if(!list)
		return;
	// Emptied first, so a refresh replaces the rows instead of adding to them. If the row layout
	// then fails to load, the list stays empty.
	list->removeAllChildren();
	const std::map<uint32_t, Cailiao> &stacks = PlayerCard::GetAttribute()->cailiaoMap;
	// Room for every row, the last one included.
	list->setInnerContainerSize(eng::Size(MaterialStep * static_cast<float>(stacks.size()), ListHeight));
	eng::RefPtr<eng::Widget> templ = eng::LayoutReader::loadFromFile(MaterialRowFile);
	if(!templ)
		return;

	// With three stacks the rows start at 0, 233 and 466, and the list is 699 wide.
	float x = 0;
	for(const auto &entry : stacks)
	{
		const Cailiao &stack = entry.second;
		const CailiaoItem item = CailiaoItemsConfig::GetInstance()->FindItem(stack.id);
		eng::RefPtr<eng::Widget> row = templ->clone();
		row->setName("item_" + util::toString(stack.id));
		row->setPosition(x, 0);
		x += MaterialStep;

		LayoutFill::SetText(row, "label_cailiao_name", item.name, MaterialRowFile);
		LayoutFill::SetText(row, "label_num", util::toString(stack.num), MaterialRowFile);
		if(auto *icon = LayoutFill::Find<eng::ImageView>(row, "icon_item", MaterialRowFile))
			icon->loadTexture(ResPaths::CailiaoIconFolder + item.icon + ".png");
		if(auto *frame = LayoutFill::Find<eng::ImageView>(row, "item_frame", MaterialRowFile))
			frame->loadTexture(util::GetFrameByQuality(static_cast<int>(stack.color)));

		AddDescription(row, item.info, DescriptionSize, DescriptionPosition, eng::Color3B(0, 0, 0), DescriptionZ);

		if(eng::Widget *use = LayoutFill::Find(row, "btn_use", MaterialRowFile))
		{
			const bool usable = item.use_able != 0;
			LayoutFill::Offer(use, usable);
			if(usable)
			{
				// The request names the stack's uid, whereas the table lookup and the row's name
				// use its id. The lambda captures nothing and reads the uid from the button at the
				// tap, long after the loop's stack is out of scope.
				use->setUserText(util::toString(stack.uid));
				use->addTapListener([](eng::Widget *sender) { BagLogic::GetInstance()->requestUse(CarriedUid(sender)); });
			}
		}
		list->addChild(row.get());
	}
}

void BagLayer::ShowWuqi()
{
	showPieces(1);
}

void BagLayer::ShowHujia()
{
	showPieces(2);
}

void BagLayer::ShowFabao()
{
	showPieces(3);
}

void BagLayer::showPieces(int kind)
{
	eng::ScrollView *list = GetScrollViewByPageIndex(kind + 1);
	// Kind 0 would map to page 1, whose list can exist, so the list test alone would not keep kind
	// - 1 from indexing before the table.
	if(!list || !IsKind(kind))
		return;
	const PiecePage &page = PiecePages[kind - 1];
	list->removeAllChildren();
	PlayerCard *player = PlayerCard::GetAttribute();
	// The table row chooses the map through a member pointer: kind 1 reads weaponMap, kind 2
	// clothesMap and kind 3 adderMap.
	const std::map<uint32_t, Goods> &slots = player->*page.slots;
	list->setInnerContainerSize(eng::Size(PieceStep * static_cast<float>(slots.size()), ListHeight));
	eng::RefPtr<eng::Widget> templ = eng::LayoutReader::loadFromFile(PieceRowFile);
	if(!templ)
		return;

	// Copied out, because a map keeps its own key order and cannot be sorted in place.
	std::vector<Goods> pieces;
	for(const auto &entry : slots)
		pieces.push_back(entry.second);
	// Pieces alike in wearer and quality keep their uid order.
	std::stable_sort(pieces.begin(), pieces.end(), CompareGoods);
	// The card and its worn piece matter only to the equip mode branch below; cardUid is 0 unless
	// SetCardUid was called.
	const Cards card = player->FindCard(cardUid);
	const std::shared_ptr<Goods> worn = card.*page.worn;

	float x = 0;
	for(const Goods &piece : pieces)
	{
		const GoodsItems goods = GoodsItemsConfig::GetInstance()->FindGoods(piece.id);
		eng::RefPtr<eng::Widget> row = templ->clone();
		row->setName(page.rowPrefix + util::toString(piece.uid));
		row->setPosition(x, 0);
		x += PieceStep;

		auto *name = LayoutFill::Find<eng::Text>(row, "label_name", PieceRowFile);
		LayoutFill::SetText(name, goods.name);
		LayoutFill::SetText(row, "label_level", util::toString(piece.level), PieceRowFile);
		LayoutFill::SetText(row, "label_max_lv", util::toString(goods.max_lv), PieceRowFile);
		if(auto *icon = LayoutFill::Find<eng::ImageView>(row, "icon_item", PieceRowFile))
			icon->loadTexture(ResPaths::EquipIconFolder + goods.icon + ".png");
		ChangeColor(goods.quality, LayoutFill::Find<eng::ImageView>(row, "item_frame", PieceRowFile),
			LayoutFill::Find<eng::Text>(row, "label_quality", PieceRowFile), name);
		LayoutFill::SetText(row, "label_text", Lang(page.captionKey), PieceRowFile);
		LayoutFill::SetText(row, "label_value", util::toString(piece.*page.value), PieceRowFile);
		LayoutFill::SetText(row, "label_power", util::toString(piece.level), PieceRowFile);

		const CardsItem wearer = CardsItemConfig::GetInstance()->FindCards(piece.cardid);
		auto *cardName = LayoutFill::Find<eng::Text>(row, "label_card_name", PieceRowFile);
		// When the lookup yields card id 0, the row has no wearer to name, so its caption, name
		// and picture are all hidden.
		if(wearer.card_id != 0)
		{
			LayoutFill::SetText(cardName, wearer.card_name);
			if(cardName)
				cardName->setTextHorizontalAlignment(eng::TextHAlignment::left);
		}
		else
			for(eng::Widget *widget : {LayoutFill::Find(row, "label_card_text", PieceRowFile),
					static_cast<eng::Widget *>(cardName), LayoutFill::Find(row, "pic_card", PieceRowFile)})
				if(widget)
					widget->setVisible(false);

		if(auto *button = LayoutFill::Find<eng::Button>(row, "btn_qianhua", PieceRowFile))
		{
			button->setUserText(util::toString(piece.uid));
			// equipKind is 0 outside equip mode and so never equals a kind from 1 to 3: each
			// button then opens strengthening.
			if(equipKind != kind)
				button->addTapListener([this](eng::Widget *sender) { ShowStrongPanel(sender); });
			else
			{
				// All three must hold: the card was found, its slot is filled, and the piece in it
				// is this one. The null test has to come before the uid is read. If the card wears
				// piece 12, row 12 gets the take-off pictures and the other rows get the put-on
				// ones.
				const bool wearing = card.cardid != 0 && worn && worn->uid == piece.uid;
				button->loadTextureNormal(wearing ? ResPaths::BagTakeOffNormal : ResPaths::BagPutOnNormal);
				button->loadTexturePressed(wearing ? ResPaths::BagTakeOffPressed : ResPaths::BagPutOnPressed);
				button->loadTextureDisabled("");
				// Putting on and taking off differ only in the pictures; both go to the slot
				// kind's one handler.
				void (BagLayer::*onEquip)(eng::Widget *) = page.onEquip;
				button->addTapListener([this, onEquip](eng::Widget *sender) { (this->*onEquip)(sender); });
			}
		}
		list->addChild(row.get());
	}
}

void BagLayer::ChangeToNextPage(int page, eng::Widget *sender)
{
	// A tap on the tab already open stops here, before the highlight or the list is touched.
	if(page == currentPage)
		return;
	// Looked up before currentPage changes, or the old list could no longer be found. On the first
	// call it is null, as page 0 has no list.
	eng::ScrollView *shown = GetScrollViewByPageIndex(currentPage);
	// A page outside 1 to 4 is not refused: nothing is built or highlighted, but currentPage still
	// takes the number.
	if(page >= 1 && page <= PageCount)
	{
		ChangeBtnToSelectStatus(sender, *Pages[page - 1].highlight);
		// A page is built here once. Later changes arrive through the Show methods, which rebuild
		// their list without looking at this flag.
		if(!pageBuilt[page - 1])
		{
			if(page == MaterialPage)
				ShowCailiao();
			else
				showPieces(page - 1);
			pageBuilt[page - 1] = true;
		}
	}
	SwapLists(shown, HiddenListZ, GetScrollViewByPageIndex(page), ShownListZ);
	currentPage = page;
}

eng::ScrollView *BagLayer::GetScrollViewByPageIndex(int page) const
{
	if(page < 1 || page > PageCount)
		return nullptr;
	return LayoutFill::Find<eng::ScrollView>(rootWidget, Pages[page - 1].list, LayoutFile);
}

eng::Widget *BagLayer::tabOf(int page) const
{
	return page >= 1 && page <= PageCount ? LayoutFill::Find(rootWidget, Pages[page - 1].tab, LayoutFile) : nullptr;
}

void BagLayer::ChangeBtnToSelectStatus(eng::Widget *sender, const std::string &path)
{
	// The result is kept so that the next switch can hand it back to MoveHighlight. Without a
	// sender the present highlight stays as it is.
	if(sender)
		tabHighlight =
			MoveHighlight(LayoutFill::Find(rootWidget, "menu_tab", LayoutFile), tabHighlight, sender, path, HighlightZ);
}

void BagLayer::HideTabById(int kind)
{
	for(int page = 1; page <= PageCount; ++page)
		LayoutFill::Offer(tabOf(page), false);
	// A kind outside 1 to 3 leaves every tab hidden.
	if(IsKind(kind))
		if(eng::Widget *tab = tabOf(kind + 1))
			tab->setVisible(true);
}

void BagLayer::ChangeColor(int quality, eng::ImageView *frame, eng::Text *qualityLabel, eng::Text *nameLabel)
{
	LayoutFill::ShowQuality(quality, frame, qualityLabel, nameLabel);
}

void BagLayer::OnClose(eng::Widget *)
{
	Hub::ShowRunningHub();
	// May free the panel: the last thing it does.
	closeLayer();
}

void BagLayer::OnClickCailiao(eng::Widget *sender)
{
	ChangeToNextPage(MaterialPage, sender);
}

void BagLayer::OnClickWuqi(eng::Widget *sender)
{
	ChangeToNextPage(2, sender);
	// Runs after the switch, when the weapons page is already the current one.
	NewPlayer::ShowOnRunningScene();
}

void BagLayer::OnClickHujia(eng::Widget *sender)
{
	ChangeToNextPage(3, sender);
}

void BagLayer::OnClickFabao(eng::Widget *sender)
{
	ChangeToNextPage(4, sender);
}

void BagLayer::ShowStrongPanel(eng::Widget *sender)
{
	// Read before OnClose below, which may free the button along with the panel.
	const uint32_t uid = CarriedUid(sender);
	BagLogic::GetInstance()->strengthenUid = uid;
	if(eng::Scene *scene = eng::Director::getInstance().getRunningScene())
		if(eng::RefPtr<StrengthLayer> strength = CommonLayer::createWithTag<StrengthLayer>(LAYER_STRENGTH))
		{
			// Built before it joins the scene. If there is no scene or the panel cannot be made,
			// the inventory closes all the same.
			strength->CreatGUI(uid);
			scene->addChild(strength.get(), StrengthLayer::ZOrder);
		}
	OnClose(sender);
}

void BagLayer::OnEquipWuqi(eng::Widget *sender)
{
	// Comes before the request, because OnEquipReq closes the panel.
	NewPlayer::ShowOnRunningScene();
	OnEquipReq(1, CarriedUid(sender));
}

void BagLayer::OnEquipHujia(eng::Widget *sender)
{
	OnEquipReq(2, CarriedUid(sender));
}

void BagLayer::OnEquipFabao(eng::Widget *sender)
{
	OnEquipReq(3, CarriedUid(sender));
}

void BagLayer::OnEquipReq(int kind, uint32_t uid)
{
	// The same three values go out for putting on and for taking off: armour piece 31 and card 8
	// give (2, 8, 31). cardUid has to be read before the close, which may free this panel.
	BagLogic::GetInstance()->requestOnEquip(kind, cardUid, uid);
	// The reply redraws the card details; the inventory does not wait for it.
	OnClose(nullptr);
}
