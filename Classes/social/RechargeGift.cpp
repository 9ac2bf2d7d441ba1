/*
 * Builds the first-recharge panel and answers its two buttons. Initialising loads the layout,
 * gives the main button its role from the player's recharge flag, then fills five fixed slots from
 * the gift's event row and the goods, material and card tables. The claim goes out through
 * GiftLogic, while the shop route and the close button go through the hub. The role is picked
 * once, so a flag that changes while the panel is open does not alter the button.
 */
#include "Classes/social/RechargeGift.h"

#include "Classes/core/ActivityConfigs.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/Hub.h"
#include "Classes/core/HubEntry.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/util.h"
#include "Classes/social/GiftLogic.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

namespace {

// The material slot is styled at this fixed quality; none is read from the material's own row.
constexpr int MaterialQuality = 4;

// One reward of the panel: its picture and caption, and the frame styled by
// its quality when it has one.
struct Slot
{
	const char *icon;
	const char *caption;
	const char *frame;
};
// A null frame means the slot shows no quality, so for coins and souls the quality passed to Fill
// is ignored.
constexpr Slot Coins{"img_icon", "label_item_name", nullptr};
constexpr Slot Souls{"img_icon_0", "label_item_name_0", nullptr};
constexpr Slot Equipment{"img_icon_1", "label_item_name_1", "img_items_1"};
constexpr Slot Material{"img_icon_2", "label_item_name_2", "img_items_2"};
constexpr Slot Card{"img_icon_3", "label_item_name_3", "img_items_3"};

// Picture and caption are checked separately, so a layout lacking one still gets the other filled;
// the log line names the pair.
void Fill(eng::Widget *root, const Slot &slot, const std::string &icon, const std::string &caption, int quality)
{
	auto *picture = eng::findWidget<eng::ImageView>(root, slot.icon);
	auto *text = eng::findWidget<eng::Text>(root, slot.caption);
	if(picture)
		picture->loadTexture(icon);
	if(text)
		text->setText(caption);
	if(!picture || !text)
		eng::log("%s has no \"%s\" or \"%s\"", RechargeGift::LayoutFile, slot.icon, slot.caption);
	if(slot.frame)
		LayoutFill::ShowQuality(quality, eng::findWidget<eng::ImageView>(root, slot.frame), nullptr, text);
}

} // namespace

RechargeGift::RechargeGift() = default;
RechargeGift::~RechargeGift() = default;

bool RechargeGift::initRecharge(int tag)
{
	if(!CommonLayer::initWithTag(tag))
		return false;
	root = LayoutFill::Load(guiLayer, LayoutFile);
	// Without a layout the panel still counts as initialised, but it has to stop here because
	// setUpButton calls into root.
	if(!root)
		return true;
	LayoutFill::OnTap(root, "btn_recharge_close", LayoutFile, [this](eng::Widget *sender) { CloseRecharge(sender); });
	setUpButton();
	ShowRecharge();
	return true;
}

void RechargeGift::setUpButton()
{
	auto *button = root->findByName<eng::Button>("btn_recharge");
	if(!button)
	{
		eng::log("%s has no button \"btn_recharge\"", LayoutFile);
		return;
	}
	if(PlayerCard::GetAttribute()->isrecharge == 0)
	{
		button->loadTextures("ui/gift/recharge/btn_recharge_nomal.png", "ui/gift/recharge/btn_recharge_selected.png", "");
		button->addTapListener([this](eng::Widget *sender) { GotoShop(sender); });
		return;
	}
	button->loadTextures("ui/gift/recharge/btn_get_nomal.png", "ui/gift/recharge/btn_get_selected.png", "");
	// RequestFirstRecharge is handed only the sender, so what it needs from the panel travels in
	// this tag.
	button->setTag(ClaimTag);
	button->addTapListener([](eng::Widget *sender) { GiftLogic::GetInstance()->RequestFirstRecharge(sender); });
}

void RechargeGift::ShowRecharge()
{
	const ActivityItems gift = ActivityConfigs::GetInstance()->FindItem(GiftLogic::FirstRechargeId);
	// An id of 0 marks a row that was not found.
	if(gift.id == 0)
	{
		eng::log("huodong.xml has no first-recharge gift (event %u); its rewards show empty",
			GiftLogic::FirstRechargeId);
		for(const Slot *slot : {&Coins, &Souls, &Equipment, &Material, &Card})
			Fill(root, *slot, "", "", 0);
		return;
	}
	Fill(root, Coins, "ui/main/pic_copper.png", util::toString(gift.gold), 0);
	Fill(root, Souls, "ui/partner/hun.png", LangFormat::Lang(LangFormat::Hun, gift.soulitem), 0);

	const GoodsItems goods = GoodsItemsConfig::GetInstance()->FindGoods(static_cast<uint32_t>(gift.equid));
	Fill(root, Equipment, "icon/bigequip/" + goods.icon + ".png", goods.name, goods.quality);

	const std::vector<ActivityMaterial> materials = gift.Materials();
	// Only the first material has a slot: a gift with three shows the first and leaves out the
	// other two.
	if(materials.empty())
		Fill(root, Material, "", "", 0);
	else
	{
		const CailiaoItem item = CailiaoItemsConfig::GetInstance()->FindItem(materials.front().id);
		Fill(root, Material, "icon/cailiao/" + item.icon + ".png", item.name, MaterialQuality);
	}

	const CardsItem card = CardsItemConfig::GetInstance()->FindCards(static_cast<uint32_t>(gift.carditem));
	Fill(root, Card, "ui/bigHead/" + card.icon + ".png", card.card_name, static_cast<int>(card.quality));
}

void RechargeGift::GotoShop(eng::Widget *)
{
	// Fetched before closing so that the shop opens through a local pointer, without touching the
	// panel. When it is null the panel just closes.
	Hub *hub = Hub::Running();
	// May free the panel: nothing of it is used afterwards.
	closeLayer();
	if(hub)
		hub->Open(Hub::Shop());
}

void RechargeGift::CloseRecharge(eng::Widget *)
{
	Hub::ShowRunningHub();
	// May free the panel: the last thing it does.
	closeLayer();
}
