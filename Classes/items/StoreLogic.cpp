/*
 * Sends purchases to the server and applies its answers to the player. Balances and items change
 * only when a reply arrives, and PlayerCard is written before the hub and the shop are redrawn
 * from it. The shop may have been closed in the meantime, so it is looked up afresh for each
 * reply.
 */
#include "Classes/items/StoreLogic.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/Cailiao.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/items/Store.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"
#include "Data.Struct.pb.h"

#include <memory>

namespace {

constexpr uint32_t Bought = 0;
constexpr uint32_t MoneyShort = 1;

} // namespace

void StoreLogic::RequestBuy(uint32_t itemId, uint32_t count)
{
	auto request = std::make_unique<Common::MsgBuyGoodsItemReq>();
	request->set_itemid(itemId);
	request->set_num(count);
	NetManager::GetInstance()->sendMsg(Common::MSG_BUY_GOODSITEM_REQ, std::move(request));
}

void StoreLogic::RequestBuyResult(const Common::MsgBuyGoodsItemRsp &msg)
{
	// An absent result would read as the field's default, normally 0, which is the code for a
	// purchase that succeeded.
	if(!msg.has_res())
		return;
	if(msg.res() == MoneyShort)
		LayoutFill::Notice("YUANBAO_LESS");
	// A shortage has had its notice by now; other failures end here silently, with nothing
	// changed.
	if(msg.res() != Bought)
		return;

	LayoutFill::Notice("BUY_SUCCEED");
	PlayerCard *player = PlayerCard::GetAttribute();
	// A reply without a balance leaves the stored one standing instead of overwriting it with a
	// default.
	if(msg.has_money())
		player->money = msg.money();
	// One purchase may bring several records, and each is converted and added as its own stack.
	for(const Common::StItemObj &record : msg.goodsinfo())
		BagLogic::GetInstance()->increaseMaterial(StackOf(record));
	Hub::ShowRunningInfo();
	if(Store *store = Store::Open())
		store->UpdateMoney();
}

void StoreLogic::RequestReflushGold(const Common::MsgUserBaseInfoRsp &msg)
{
	if(msg.has_base())
	{
		PlayerCard *player = PlayerCard::GetAttribute();
		player->money = msg.base().money();
		player->gold = msg.base().gold();
		if(Store *store = Store::Open())
			store->UpdateMoney();
	}
	// The top bar shows the balances as they now stand, refreshed or not.
	if(Hub *hub = Hub::Current())
		hub->showInfo();
}
