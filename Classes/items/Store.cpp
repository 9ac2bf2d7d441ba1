/*
 * Shows the shop as a widget that fills itself in init and afterwards only sends requests. A buy
 * button carries its table entry's id; GetIdnum looks the entry up and passes the item and count
 * to StoreLogic. Nothing is charged or granted here: StoreLogic writes the reply's balance into
 * PlayerCard, finds the shop through Open and calls UpdateMoney. That is why the widget's name
 * must be set for as long as it is open.
 */
#include "Classes/items/Store.h"

#include "Classes/core/Hub.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/RechargeConfig.h"
#include "Classes/core/ResPaths.h"
#include "Classes/core/StoreItemConfig.h"
#include "Classes/core/util.h"
#include "Classes/items/StoreLogic.h"
#include "Classes/items/itemsUi.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/WidgetLayer.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int InfoZ = 4;
const eng::Size InfoSize(150, 220);
const eng::Vec2 InfoPosition(110, 40);

} // namespace

Store *Store::Open()
{
	Hub *hub = Hub::Running();
	eng::WidgetLayer *ui = hub ? hub->GetUILayer() : nullptr;
	// Null covers three cases: no running hub, a hub without a widget layer, and no shop in that
	// layer.
	return ui ? ui->findByName<Store>(WidgetName) : nullptr;
}

bool Store::init()
{
	if(!eng::Layout::init())
		return false;
	setName(WidgetName);
	root = eng::LayoutReader::loadFromFileAs<eng::Layout>(LayoutFile);
	// A layout that fails to load still counts as success: the shop exists under its name but has
	// no content and no listeners.
	if(!root)
		return true;
	setSize(root->getSize());
	addChild(root.get());
	storePanel = LayoutFill::Find<eng::ScrollView>(root, "store_panel", LayoutFile);

	if(eng::Widget *tab = LayoutFill::Find(root, "btn_store", LayoutFile))
		tab->addTapListener([this](eng::Widget *) { showStorePanel(); });
	if(eng::Widget *close = LayoutFill::Find(root, "btn_close", LayoutFile))
		close->addTapListener([this](eng::Widget *) { ClosePanel(); });
	if(eng::Widget *refresh = LayoutFill::Find(root, "btn_vipright", LayoutFile))
		refresh->addTapListener([this](eng::Widget *) { reflushGold(); });
	UpdateMoney();
	showVip();
	showStorePanel();
	return true;
}

void Store::showVip()
{
	// Read once while the shop is being built, so a level gained later shows when the shop is next
	// opened.
	const uint32_t vip = PlayerCard::GetAttribute()->viplevel;
	if(auto *level = LayoutFill::Find<eng::TextAtlas>(root, "labelatlas_vip", LayoutFile))
	{
		level->setText(util::toString(vip));
		level->setVisible(false);
	}
	auto *toNext = LayoutFill::Find<eng::Text>(root, "label_rmb", LayoutFile);
	// At level 3 this asks for the cost of level 4, and the atlas label below shows 4.
	const VipCost next = RechargeConfig::GetInstance()->FindCost(vip + 1);
	// A negative cost is raised to 0 before the cast, which would otherwise turn -1 into
	// 4294967295.
	LayoutFill::SetText(toNext, LangFormat::Lang(LangFormat::VipUp, static_cast<uint32_t>(std::max(0, next.cost))));
	auto *nextLevel = LayoutFill::Find<eng::TextAtlas>(root, "label_vip_num", LayoutFile);
	if(nextLevel)
		nextLevel->setText(util::toString(vip + 1));
	// At the top level there is no next one to work towards.
	if(vip == TopVipLevel)
		for(eng::Widget *widget : {static_cast<eng::Widget *>(toNext), static_cast<eng::Widget *>(nextLevel),
				LayoutFill::Find(root, "pic_vip", LayoutFile)})
			if(widget)
				widget->setVisible(false);
}

void Store::showStorePanel()
{
	// Visibility doubles as the mark that the catalogue is filled, so the layout has to bring
	// store_panel in hidden or init would add no rows. UpdateStore does not clear the list, and
	// this test keeps a second tap on the tab from adding every row again.
	if(!storePanel || storePanel->isVisible())
		return;
	storePanel->setVisible(true);
	storePanel->setZOrder(CatalogueZ);
	UpdateStore();
}

void Store::UpdateStore()
{
	eng::RefPtr<eng::Widget> templ = eng::LayoutReader::loadFromFile(RowFile);
	if(!templ || !storePanel)
		return;
	// Counts the rows placed, not the table's entries, so skipped ones leave no gap. The third row
	// sits at 464 and widens the list to 696.
	float b = 0;
	for(const auto &entry : StoreItemConfig::GetInstance()->GetItems())
	{
		const StoreItem &item = entry.second;
		// Entry 1025 itself is still offered; the first one left out is 1026.
		if(item.id > LastShownId)
			continue;
		eng::RefPtr<eng::Widget> row = templ->clone();
		row->setName("item_" + util::toString(item.id));
		// Room for every row, the last one included.
		storePanel->setInnerContainerSize(eng::Size(RowStep * (b + 1), ListHeight));
		row->setPosition(RowStep * b, 0);
		b += 1;

		LayoutFill::SetText(row, "label_top", item.name, RowFile);
		if(auto *picture = LayoutFill::Find<eng::ImageView>(row, "item_goods", RowFile))
			picture->loadTexture(ResPaths::CailiaoIconFolder + item.icon + ".png");
		// Only the label is special: the purchase request carries an item and a count but no
		// price.
		LayoutFill::SetText(row, "label_need_gold",
			item.id == TenthPriceId ? std::string("0.1") : util::toString(item.gold), RowFile);
		AddDescription(row, item.info, InfoSize, InfoPosition, eng::Color3B(255, 255, 255), InfoZ);
		if(eng::Widget *buy = LayoutFill::Find(row, "btn_buy", RowFile))
		{
			// This is the entry's own id, not the item_id that is bought; GetIdnum turns one into
			// the other.
			buy->setUserText(util::toString(item.id));
			buy->addTapListener([this](eng::Widget *sender) { GetIdnum(sender); });
		}
		storePanel->addChild(row.get());
	}
}

void Store::GetIdnum(eng::Widget *button)
{
	const StoreItem item = StoreItemConfig::GetInstance()->FindStoreItem(CarriedUid(button));
	// A button of no entry buys nothing.
	if(item.id == 0)
		return;
	StoreLogic::GetInstance()->RequestBuy(item.item_id, item.num);
}

void Store::UpdateMoney()
{
	// Reads the stored balance, so whoever changes it must write PlayerCard before calling this.
	LayoutFill::SetText(root, "label_money", util::toString(PlayerCard::GetAttribute()->money), LayoutFile);
}

void Store::reflushGold()
{
	// Returns at once with the old balance still showing. StoreLogic::RequestReflushGold updates
	// the label when the reply comes.
	NetManager::GetInstance()->sendMsg(Common::MSG_USERBASEINFO_REQ, std::make_unique<Common::MsgUserBaseInfoReq>());
}

void Store::ClosePanel()
{
	// The hub is dealt with first, while the shop is certain to exist.
	if(Hub *hub = Hub::Running())
		hub->ShowSoundSwitches(true);
	if(storePanel)
		storePanel->removeFromParent();
	// May free the shop: the last thing it does.
	removeFromParent();
}
