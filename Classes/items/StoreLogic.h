#pragma once

#include "Classes/core/LogicInstance.h"

#include <cstdint>

namespace Common {
class MsgBuyGoodsItemRsp;
class MsgUserBaseInfoRsp;
} // namespace Common

// The shop's requests: a purchase (3104, reply 3105) and the balance
// refresh (reply 3251). Its replies update the player, then the open shop,
// found at reply time (Store::Open), and the hub's top bar. Keeps nothing
// between requests. Main thread only.
class StoreLogic : public LogicInstance<StoreLogic>
{
public:
	// Sends 3104 for `count` of item `itemId`.
	void RequestBuy(uint32_t itemId, uint32_t count);
	// 3105: the new premium-currency total and the stacks bought.
	void RequestBuyResult(const Common::MsgBuyGoodsItemRsp &msg);
	// 3251: both balances, when the reply carries the player's record.
	void RequestReflushGold(const Common::MsgUserBaseInfoRsp &msg);

private:
	friend class LogicInstance<StoreLogic>;
	StoreLogic() = default;
};
