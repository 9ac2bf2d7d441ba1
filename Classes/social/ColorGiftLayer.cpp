/*
 * Fills one scroll view with the rows of the selected tab, rebuilding it from nothing at each tab
 * tap. The three reward tabs share a path: showTab filters and sorts the event table into the
 * tab's own vector, and ShowItems clones a template row per entry and adds its rewards. The energy
 * tab draws from a fixed table instead. Both paths write to giftList, which stays null when the
 * layout lacks it, so they test it before touching rows. A claim tap hands its button to
 * GiftLogic, and the button itself carries what names the row.
 */
#include "Classes/social/ColorGiftLayer.h"

#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/util.h"
#include "Classes/social/GiftLogic.h"
#include "Classes/social/GiftLooks.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include <algorithm>

namespace {

constexpr const char *TabLevels = "btn_levels";
constexpr const char *TabRecharge = "btn_recharge";
constexpr const char *TabVip = "btn_vipgift";
constexpr const char *TabEnergy = "btn_energy";
// The highlight of the selected tab, inside the tab group.
constexpr const char *TabGroup = "menu_tab";
constexpr const char *TabLight = "img_tab_light";

// The Microsoft YaHei family, as the labels name their font.
constexpr const char *RowFont = "微软雅黑";
constexpr float RowFontSize = 20;
constexpr const char *ClaimNormal = "ui/gift/colorful/btn_get_nomal.png";
constexpr const char *ClaimPressed = "ui/gift/colorful/btn_get_selected.png";
constexpr const char *ClaimDisabled = "ui/gift/colorful/btn_get_disable.png";

// The reward slots: k = 1, 2, ... at x 100 k - 30, each a framed icon with
// its caption below.
constexpr float SlotSize = 70;
constexpr float SlotY = 70;
// Measured from the frame's middle: 35 - 50 puts the caption's centre 15 below the frame's lower
// edge.
constexpr float CaptionDrop = 50;
constexpr int RewardQuality = 4;

// The energy rows: the caption's key and numbers, and the VIP level that
// enables the button (the last row only at exactly VIP 12).
struct EnergyRow
{
	bool vipRow;
	int32_t vip;
	bool exactly;
};
// The order is the index a claim button carries as its tag. With VIP 5 the first three rows are
// enabled (0, 1 and 4 are reached); with VIP 12 all five are, and with VIP 13 the first four.
constexpr EnergyRow EnergyRows[ColorGiftLayer::EnergyRows] = {
	{false, 0, false}, {true, 1, false}, {true, 4, false}, {true, 8, false}, {true, 12, true}};
constexpr int32_t FreeEnergyTimes = 2;
constexpr int32_t VipEnergyTimes = 1;

// Anchored at its left edge and vertical middle, so text of any length starts at the same x. That
// x is 0 until the caller moves the label.
eng::RefPtr<eng::Text> RowLabel(const char *name, float y)
{
	eng::RefPtr<eng::Text> label = eng::Text::create("", RowFont, RowFontSize);
	label->setName(name);
	label->setAnchorPoint(eng::Vec2(0, 0.5f));
	label->setColor(eng::Color3B(0, 0, 0));
	label->setPosition(0, y);
	return label;
}

// Carries no listener and no row identity; the list builders set both on each row's own copy.
eng::RefPtr<eng::Button> ClaimButtonNamed(const char *name)
{
	eng::RefPtr<eng::Button> button = eng::Button::create();
	button->setName(name);
	button->loadTextures(ClaimNormal, ClaimPressed, ClaimDisabled);
	button->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
	button->setPosition(500, 70);
	button->setTouchEnabled(true);
	return button;
}

// A row's frame and its left caption; `captionY` is where that caption sits.
eng::RefPtr<eng::Layout> RowTemplate(float captionY)
{
	// The callers add their own widgets to this row and then clone it, so a row's parts are found
	// again by name on the clone. Renaming a child here needs the same change in the lookups.
	eng::RefPtr<eng::Layout> row = eng::Layout::create();
	row->setSize(eng::Size(ColorGiftLayer::RowWidth, 150));
	eng::RefPtr<eng::ImageView> frame = eng::ImageView::create();
	frame->setName("img_di");
	frame->setScale9Enabled(true);
	frame->loadTexture("ui/common/frame_out.png");
	frame->setSize(eng::Size(ColorGiftLayer::RowWidth, 150));
	row->addChild(frame);
	eng::RefPtr<eng::Text> left = RowLabel("label_left", captionY);
	left->setPositionX(5);
	row->addChild(left);
	return row;
}

// One reward picture of a row: a frame of the quality with the icon in it
// and the caption below.
void AddSlot(eng::Widget &row, int k, const std::string &icon, float iconScale, const std::string &caption,
	int quality)
{
	eng::RefPtr<eng::ImageView> frame = eng::ImageView::create();
	frame->setName("reward_" + util::toString(k));
	frame->setScale9Enabled(true);
	frame->setSize(eng::Size(SlotSize, SlotSize));
	frame->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
	// Slot 1 is centred at x 70 and slot 2 at 170; with frames 70 wide that leaves a gap of 30
	// between neighbours.
	frame->setPosition(100.0f * static_cast<float>(k) - 30, SlotY);

	eng::RefPtr<eng::ImageView> picture = eng::ImageView::create(icon);
	picture->setName("reward_icon");
	picture->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
	picture->setScale(iconScale);
	// Relative to the frame, whose middle is at 35, 35.
	picture->setPosition(SlotSize / 2, SlotSize / 2);
	frame->addChild(picture);

	eng::RefPtr<eng::Text> text = eng::Text::create(caption, RowFont, RowFontSize);
	text->setName("reward_name");
	text->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
	text->setPosition(SlotSize / 2, SlotSize / 2 - CaptionDrop);
	frame->addChild(text);

	LayoutFill::ShowQuality(quality, frame.get(), nullptr, text.get());
	row.addChild(frame);
}

// The rewards of an event row, in slot order: coins always, then souls,
// equipment, each material and the card the row names.
void AddRewards(eng::Widget &row, const ActivityItems &event)
{
	// Counted up only when a slot is added, so rewards close up without gaps: an event with coins
	// and equipment but no souls shows the equipment in slot 2.
	int k = 0;
	AddSlot(row, ++k, "ui/main/pic_copper.png", 2, util::toString(event.gold), RewardQuality);
	if(event.soulitem != 0)
		AddSlot(row, ++k, "ui/partner/hun.png", 1, LangFormat::Lang(LangFormat::Hun, event.soulitem), RewardQuality);
	if(event.equid != 0)
	{
		// Equipment, like the card below, takes its frame quality from its own table entry; the
		// other rewards use the fixed RewardQuality.
		const GoodsItems goods = GoodsItemsConfig::GetInstance()->FindGoods(static_cast<uint32_t>(event.equid));
		AddSlot(row, ++k, "icon/equip/" + goods.icon + ".png", 1, goods.name, goods.quality);
	}
	for(const ActivityMaterial &material : event.Materials())
	{
		const CailiaoItem item = CailiaoItemsConfig::GetInstance()->FindItem(material.id);
		AddSlot(row, ++k, "icon/cailiao/" + item.icon + ".png", 1,
			LangFormat::Lang(LangFormat::GiftItems, item.name, material.countText), RewardQuality);
	}
	if(event.carditem != 0)
	{
		const CardsItem card = CardsItemConfig::GetInstance()->FindCards(static_cast<uint32_t>(event.carditem));
		AddSlot(row, ++k, "ui/smallHead/" + card.icon_small + ".png", 1, card.card_name,
			static_cast<int>(card.quality));
	}
}

// The caption of a reward row and whether the player meets it.
std::string Caption(const ActivityItems &event, int type, bool &meets)
{
	// The same unsigned reading as in levels, so the order of the rows and the test of the
	// requirement agree.
	const uint32_t needed = static_cast<uint32_t>(event.tiaojian);
	const PlayerCard &player = *PlayerCard::GetAttribute();
	switch(type)
	{
	case GiftLogic::RechargePack:
		// Whether the player has recharged that much is the server's to say.
		meets = true;
		return LangFormat::Lang(LangFormat::Recharge, needed);
	case GiftLogic::VipPack:
		meets = player.viplevel >= needed;
		return LangFormat::Lang(LangFormat::VipLevels, needed);
	default:
		// Every type other than the two above is judged by player level; the level tab arrives
		// here.
		meets = player.level >= needed;
		return LangFormat::Lang(LangFormat::Levels, needed);
	}
}

} // namespace

ColorGiftLayer::ColorGiftLayer() = default;
ColorGiftLayer::~ColorGiftLayer() = default;

bool ColorGiftLayer::initWithTag(int tag)
{
	if(!CommonLayer::initWithTag(tag))
		return false;
	// With no layout the panel still counts as initialized, but no button is bound and no list is
	// built.
	root = LayoutFill::Load(guiLayer, LayoutFile);
	if(!root)
		return true;
	giftList = root->findByName<eng::ScrollView>("gift_item");
	if(!giftList)
		eng::log("%s has no scroll view \"gift_item\"", LayoutFile);
	const std::pair<const char *, void (ColorGiftLayer::*)(eng::Widget *)> buttons[] = {
		{"btn_colorful_close", &ColorGiftLayer::CloseColorful},
		{TabLevels, &ColorGiftLayer::ShowLevels},
		{TabRecharge, &ColorGiftLayer::ShowRecharge},
		{TabVip, &ColorGiftLayer::ShowVIP},
		{TabEnergy, &ColorGiftLayer::ShowEnergy},
	};
	for(const auto &button : buttons)
	{
		// Copied out of the table because the lambda outlives this method, while the table and the
		// loop variable do not.
		const auto handler = button.second;
		LayoutFill::OnTap(root, button.first, LayoutFile,
			[this, handler](eng::Widget *sender) { (this->*handler)(sender); });
	}
	// Opens on the level tab without a tap; the handlers ignore their sender, so null will do.
	ShowLevels(nullptr);
	return true;
}

bool ColorGiftLayer::levels(const ActivityItems &a, const ActivityItems &b)
{
	// Strictly greater, as the sort requires: two equal requirements must compare false both ways.
	// The unsigned reading would turn a requirement of -1 into 4294967295 and place it first.
	return static_cast<uint32_t>(a.tiaojian) > static_cast<uint32_t>(b.tiaojian);
}

void ColorGiftLayer::ShowLevels(eng::Widget *)
{
	showTab(levelItems, GiftLogic::LevelPack, TabLevels);
}

void ColorGiftLayer::ShowRecharge(eng::Widget *)
{
	showTab(rechargeItems, GiftLogic::RechargePack, TabRecharge);
}

void ColorGiftLayer::ShowVIP(eng::Widget *)
{
	showTab(vipItems, GiftLogic::VipPack, TabVip);
}

void ColorGiftLayer::showTab(std::vector<ActivityItems> &into, int type, const char *tab)
{
	markTab(tab);
	// The vector survives from the tab's previous showing; without this a second tap would list
	// every row twice.
	into.clear();
	for(const auto &entry : ActivityConfigs::GetInstance()->GetItems())
		if(entry.second.type == type)
			into.push_back(entry.second);
	// Equal requirements keep the table's id order.
	std::stable_sort(into.begin(), into.end(), levels);
	ShowItems(into, type);
}

void ColorGiftLayer::markTab(const char *tab)
{
	eng::Widget *group = eng::findWidget<eng::Widget>(root.get(), TabGroup);
	eng::Widget *light = eng::findWidget<eng::Widget>(group, TabLight);
	eng::Widget *button = eng::findWidget<eng::Widget>(group, tab);
	// Positions count from the parent, so copying one fits only while light and button share a
	// parent. If either is missing the highlight stays where it was.
	if(light && button)
		light->setPosition(button->getPosition());
}

void ColorGiftLayer::ShowItems(std::vector<ActivityItems> rows, int type)
{
	if(!giftList)
		return;
	// Rows of the previous tab go first, since all tabs share this one list.
	giftList->removeAllChildren();
	eng::RefPtr<eng::Layout> templ = RowTemplate(135);
	eng::RefPtr<eng::Text> right = RowLabel("label_right", 135);
	right->setPositionX(200);
	templ->addChild(right);
	templ->addChild(ClaimButtonNamed("btn_get_gift"));

	for(size_t i = 0; i < rows.size(); ++i)
	{
		const ActivityItems &event = rows[i];
		// Each row is its own copy, and the captions, listener and rewards are set on the copy so
		// that the template stays blank for the next one.
		eng::RefPtr<eng::Widget> row = templ->clone();
		row->setName("gift_" + util::toString(event.id));
		// Rows stack upwards from y 0. With requirements 30, 20 and 10 they stand at 0, 170 and
		// 340, so the smallest requirement ends up on top.
		row->setPosition(0, RowStep * static_cast<float>(i));

		bool meets = false;
		const std::string caption = Caption(event, type, meets);
		if(auto *label = row->findByName<eng::Text>("label_left"))
			label->setText(caption);
		if(eng::Widget *button = row->findByName("btn_get_gift"))
		{
			// The event id travels with the button, so the listener below needs nothing from this
			// panel.
			button->setUserText(util::toString(event.id));
			button->addTapListener([](eng::Widget *sender) { GiftLogic::GetInstance()->RequestActivity(sender); });
			// Both conditions are read when the row is built; a later change in the player's level
			// shows only after the tab is tapped again.
			GiftLooks::SetClaimable(button, meets && !GiftLogic::IsClaimed(static_cast<uint32_t>(event.id)));
		}
		AddRewards(*row, event);
		giftList->addChild(row);
	}
	// Sized to the rows exactly: three rows make 510, and an empty tab makes 0.
	giftList->setInnerContainerSize(eng::Size(RowWidth, RowStep * static_cast<float>(rows.size())));
}

void ColorGiftLayer::ShowEnergy(eng::Widget *)
{
	// Comes before the list test, so the highlight moves even when there is no list to fill.
	markTab(TabEnergy);
	if(!giftList)
		return;
	giftList->removeAllChildren();
	eng::RefPtr<eng::Layout> templ = RowTemplate(130);
	templ->addChild(ClaimButtonNamed("btn_get_energy"));
	eng::RefPtr<eng::ImageView> picture = eng::ImageView::create("ui/gift/colorful/pic_get.png");
	picture->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
	picture->setPosition(200, 70);
	templ->addChild(picture);

	const uint32_t vip = PlayerCard::GetAttribute()->viplevel;
	for(int i = 0; i < EnergyRows; ++i)
	{
		// The leading colons pick the table above; inside this class the plain name means the row
		// count.
		const EnergyRow &energy = ::EnergyRows[i];
		eng::RefPtr<eng::Widget> row = templ->clone();
		row->setName("energy_" + util::toString(i));
		// Counts down from the top, unlike the reward tabs: the five rows stand at 680, 510, 340,
		// 170 and 0, filling the inner height of 5 x 170 = 850 set below.
		row->setPosition(0, 680 - RowStep * static_cast<float>(i));
		if(auto *label = row->findByName<eng::Text>("label_left"))
			label->setText(energy.vipRow ? LangFormat::Lang(LangFormat::VipTimes, energy.vip, VipEnergyTimes)
			                             : LangFormat::Lang(LangFormat::FreeTimes, FreeEnergyTimes));
		if(eng::Widget *button = row->findByName("btn_get_energy"))
		{
			// The row index, 0 to 4, tells GiftLogic's handler which row was tapped.
			button->setTag(i);
			button->addTapListener([](eng::Widget *sender) { GiftLogic::GetInstance()->RequestEnergy(sender); });
			const uint32_t needed = static_cast<uint32_t>(energy.vip);
			GiftLooks::SetClaimable(button, energy.exactly ? vip == needed : vip >= needed);
		}
		giftList->addChild(row);
	}
	giftList->setInnerContainerSize(eng::Size(RowWidth, 850));
}

void ColorGiftLayer::CloseColorful(eng::Widget *)
{
	Hub::ShowRunningHub();
	// May free the panel: the last thing it does.
	closeLayer();
}
