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

void BagLogic::transToCards(const Common::StCardInfo &msg, Cards &card)
{
	card.paseMsg(msg);
}

Goods *BagLogic::selectedGoodsByUid(uint32_t uid)
{
	std::map<uint32_t, Goods> &equips = PlayerCard::GetAttribute()->equipMap;
	auto found = equips.find(uid);
	return found == equips.end() ? nullptr : &found->second;
}

int BagLogic::increaseGoods(Goods goods)
{
	PlayerCard *player = PlayerCard::GetAttribute();
	const uint32_t uid = goods.uid;
	if(!player->equipMap.emplace(uid, std::move(goods)).second)
		return 0;

	// The slot maps are views of the whole bag by place, rebuilt from it.
	player->weaponMap.clear();
	player->clothesMap.clear();
	player->adderMap.clear();
	for(const auto &entry : player->equipMap)
	{
		std::map<uint32_t, Goods> *slot = nullptr;
		switch(entry.second.place)
		{
		case 1:
			slot = &player->weaponMap;
			break;
		case 2:
			slot = &player->clothesMap;
			break;
		case 3:
			slot = &player->adderMap;
			break;
		default:
			break;
		}
		if(slot)
			slot->emplace(entry.first, entry.second);
	}
	return 0;
}

int BagLogic::increaseMaterial(Cailiao stack)
{
	std::map<uint32_t, Cailiao> &stacks = PlayerCard::GetAttribute()->cailiaoMap;
	auto held = stacks.find(stack.uid);
	if(held != stacks.end())
		held->second.num += stack.num;
	else
	{
		const uint32_t uid = stack.uid;
		stacks.emplace(uid, std::move(stack));
	}
	return 0;
}
