#include "Classes/core/BagLogic.h"

#include "Classes/core/Cailiao.h"
#include "Classes/core/Goods.h"
#include "Classes/core/PlayerCard.h"
#include "engine/base/Log.h"

#include "Data.Struct.pb.h"

BagLogic *BagLogic::GetInstance()
{
	static BagLogic instance;
	return &instance;
}

void BagLogic::initEquip(std::vector<Common::StEquipInfo> equips)
{
	eng::log("bagsize = %i", static_cast<int>(equips.size()));
	PlayerCard *player = PlayerCard::GetAttribute();
	for(const Common::StEquipInfo &equip : equips)
	{
		Goods goods;
		goods.paseMsg(equip);
		player->equipMap.emplace(goods.uid, goods);
	}
}

void BagLogic::initCaliao(std::vector<Common::StItemObj> items)
{
	eng::log("cailiao_size = %i", static_cast<int>(items.size()));
	PlayerCard *player = PlayerCard::GetAttribute();
	for(const Common::StItemObj &item : items)
	{
		Cailiao stack;
		stack.paseMsg(item);
		player->cailiaoMap.emplace(stack.uid, stack);
	}
}
