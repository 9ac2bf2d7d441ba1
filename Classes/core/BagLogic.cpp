#include "Classes/core/BagLogic.h"

#include "Classes/core/BagView.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardDetailsView.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LangFormat.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PanelOf.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/StrengthView.h"
#include "Classes/core/util.h"
#include "engine/base/Log.h"

#include "Cmd.CS.pb.h"
#include "Cmd.Type.pb.h"
#include "Data.Struct.pb.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>

namespace {

// Put-on and take-off of 3058.
constexpr uint32_t PutOn = 0;
constexpr uint32_t TakeOff = 1;
// Where the piece to strengthen is (3064).
constexpr uint32_t Worn = 1;
constexpr uint32_t InBag = 2;
// The card details panel redraws the card with its three slots.
constexpr int DetailsWithEquipment = 1;

// A refusal the reply names, with the notice it shows; others show nothing.
struct Refusal
{
	uint32_t res;
	const char *notice;
};

// True for success (0); otherwise false, after the notice of `res` if it
// is one of `refusals`.
bool Succeeded(uint32_t res, std::initializer_list<Refusal> refusals)
{
	if(res == 0)
		return true;
	for(const Refusal &refusal : refusals)
		if(refusal.res == res)
			LayoutFill::Notice(refusal.notice);
	return false;
}

// The piece a card wears in a place; empty for no piece and any other place.
std::shared_ptr<Goods> PieceIn(const Cards &card, int place)
{
	switch(place)
	{
	case 1:
		return card.weapon;
	case 2:
		return card.clothes;
	case 3:
		return card.adder;
	default:
		return nullptr;
	}
}

void FillMaterials(const std::vector<Common::StItemObj> &items)
{
	std::map<uint32_t, Cailiao> &stacks = PlayerCard::GetAttribute()->cailiaoMap;
	stacks.clear();
	for(const Common::StItemObj &item : items)
		stacks.emplace(item.uid(), StackOf(item));
}

// Removes `count` from the held stack, erasing it when nothing is left.
void TakeFrom(std::map<uint32_t, Cailiao> &stacks, std::map<uint32_t, Cailiao>::iterator stack, uint32_t count)
{
	if(count >= stack->second.num)
		stacks.erase(stack);
	else
		stack->second.num -= count;
}

std::map<uint32_t, Cailiao>::iterator FirstStackOf(std::map<uint32_t, Cailiao> &stacks, uint32_t itemId)
{
	return std::find_if(stacks.begin(), stacks.end(),
		[itemId](const std::pair<const uint32_t, Cailiao> &stack) { return stack.second.id == itemId; });
}

} // namespace

BagLogic *BagLogic::GetInstance()
{
	static BagLogic instance;
	return &instance;
}

void BagLogic::Destroy()
{
	*GetInstance() = BagLogic();
}

Goods *BagLogic::selectedGoodsByUid(uint32_t uid)
{
	std::map<uint32_t, Goods> &equips = PlayerCard::GetAttribute()->equipMap;
	auto found = equips.find(uid);
	return found == equips.end() ? nullptr : &found->second;
}

Cailiao *BagLogic::selectedCailiaoByuid(uint32_t uid)
{
	std::map<uint32_t, Cailiao> &stacks = PlayerCard::GetAttribute()->cailiaoMap;
	auto found = stacks.find(uid);
	return found == stacks.end() ? nullptr : &found->second;
}

int BagLogic::increaseGoods(Goods goods)
{
	const uint32_t uid = goods.uid;
	if(PlayerCard::GetAttribute()->equipMap.emplace(uid, std::move(goods)).second)
		parseEquip();
	return 0;
}

int BagLogic::increaseMaterial(Cailiao stack)
{
	if(Cailiao *held = selectedCailiaoByuid(stack.uid))
		held->num = util::AddCapped(held->num, stack.num);
	else if(stack.num > 0)
	{
		// A stack of nothing would show as an empty row.
		const uint32_t uid = stack.uid;
		PlayerCard::GetAttribute()->cailiaoMap.emplace(uid, std::move(stack));
	}
	return 0;
}

int BagLogic::increaseMaterialByItemid(uint32_t itemId, uint32_t count)
{
	std::map<uint32_t, Cailiao> &stacks = PlayerCard::GetAttribute()->cailiaoMap;
	auto stack = FirstStackOf(stacks, itemId);
	if(stack == stacks.end())
		return 0;
	stack->second.num = util::AddCapped(stack->second.num, count);
	return 1;
}

int BagLogic::decreaseMaterial(uint32_t uid, uint32_t count)
{
	std::map<uint32_t, Cailiao> &stacks = PlayerCard::GetAttribute()->cailiaoMap;
	auto stack = stacks.find(uid);
	if(stack == stacks.end())
		return 0;
	TakeFrom(stacks, stack, count);
	return 1;
}

int BagLogic::decreaseMaterialByItemid(uint32_t itemId, uint32_t count)
{
	std::map<uint32_t, Cailiao> &stacks = PlayerCard::GetAttribute()->cailiaoMap;
	auto stack = FirstStackOf(stacks, itemId);
	if(stack == stacks.end())
		return 0;
	TakeFrom(stacks, stack, count);
	return 1;
}

void BagLogic::updateGoods(const Goods &goods)
{
	if(Goods *held = selectedGoodsByUid(goods.uid))
		*held = goods;
	parseEquip();
}

void BagLogic::parseEquip()
{
	PlayerCard *player = PlayerCard::GetAttribute();
	player->weaponMap.clear();
	player->clothesMap.clear();
	player->adderMap.clear();
	std::map<uint32_t, Goods> *slots[] = {&player->weaponMap, &player->clothesMap, &player->adderMap};
	for(const auto &entry : player->equipMap)
	{
		const uint32_t place = entry.second.place;
		if(place >= 1 && place <= 3 && GoodsItemsConfig::GetInstance()->FindGoodsById(entry.second.id))
			slots[place - 1]->emplace(entry.first, entry.second);
	}
}

void BagLogic::initEquip(std::vector<Common::StEquipInfo> equips)
{
	eng::log("bagsize = %i", static_cast<int>(equips.size()));
	std::map<uint32_t, Goods> &pieces = PlayerCard::GetAttribute()->equipMap;
	pieces.clear();
	// Within one list the first piece of a uid wins.
	for(const Common::StEquipInfo &equip : equips)
		pieces.emplace(equip.uid(), PieceOf(equip));
	parseEquip();
}

void BagLogic::initCaliao(std::vector<Common::StItemObj> items)
{
	eng::log("cailiao_size = %i", static_cast<int>(items.size()));
	FillMaterials(items);
}

void BagLogic::transToCards(const Common::StCardInfo &msg, Cards &card)
{
	card.paseMsg(msg);
}

void BagLogic::requestEquip()
{
	NetManager::GetInstance()->sendMsg(Common::MSG_VIEW_EQUIP_REQ, std::make_unique<Common::MsgEquipListReq>());
}

void BagLogic::requestEquipResult(const Common::MsgEquipListRsp &msg)
{
	initEquip({msg.bagequips().begin(), msg.bagequips().end()});
}

void BagLogic::requestCailiao()
{
	NetManager::GetInstance()->sendMsg(Common::MSG_VIEW_ITEMS_REQ, std::make_unique<Common::MsgItemListReq>());
}

void BagLogic::requestCailiaoResult(const Common::MsgItemListRsp &msg)
{
	eng::log("pack_size %i", msg.has_iteminfo() ? msg.iteminfo().pack_size() : 0);
	// A reply without the list says nothing of the stacks.
	if(msg.has_iteminfo())
		FillMaterials({msg.iteminfo().pack().begin(), msg.iteminfo().pack().end()});
}

void BagLogic::requestOnEquip(int place, uint32_t cardIdx, uint32_t uid)
{
	const Cards card = PlayerCard::GetAttribute()->FindCard(cardIdx);
	const std::shared_ptr<Goods> worn = PieceIn(card, place);
	auto request = std::make_unique<Common::MsgCardEquipPlaceReq>();
	request->set_cardid(cardIdx);
	request->set_bagequipuid(uid);
	request->set_optype(worn && worn->uid == uid ? TakeOff : PutOn);
	equipPlace = place;
	NetManager::GetInstance()->sendMsg(Common::MSG_CARDEQUIPPLACE_REQ, std::move(request));
}

void BagLogic::requestOnEquipResult(const Common::MsgCardEquipPlaceRsp &msg)
{
	if(!msg.has_res())
		return;
	PlayerCard *player = PlayerCard::GetAttribute();
	// The piece as the server now has it, whatever the outcome.
	if(msg.has_equipinfo())
		player->updateGoodsBag(PieceOf(msg.equipinfo()));
	if(msg.res() != 0)
		return;

	if(msg.has_card())
	{
		const Cards card = CardOf(msg.card());
		// The piece the card wore in that place is off it now, unless the
		// card itself says it still wears it.
		if(const std::shared_ptr<Goods> before = PieceIn(player->FindCard(card.idx), equipPlace))
		{
			Goods held = player->FindEquip(before->uid);
			if(held.uid != 0)
			{
				held.cardid = 0;
				held.cardidx = 0;
				player->updateGoodsBag(held);
			}
		}
		if(const std::shared_ptr<Goods> now = PieceIn(card, equipPlace))
			player->updateGoodsBag(*now);
		player->updateCardInfo(card);
	}
	// The card the piece came from, when it was worn by another.
	if(msg.has_card2())
	{
		const Cards other = CardOf(msg.card2());
		player->updateCardInfo(other);
		if(const std::shared_ptr<Goods> piece = PieceIn(other, equipPlace))
			player->updateGoodsBag(*piece);
	}
	if(msg.fighting() != 0)
		player->fighting = msg.fighting();
	Hub::ShowRunningInfo();

	// Without the card the panel keeps the card it shows.
	if(CardDetailsView *details = FindPanel<CardDetailsView>(LAYER_PARTNER_INFO); details && msg.has_card())
	{
		details->SetCardInfo(CardOf(msg.card()));
		details->showEquipUI(DetailsWithEquipment);
	}
}

void BagLogic::requestStrengthen()
{
	NewPlayer::ShowOnRunningScene();
	const Goods piece = PlayerCard::GetAttribute()->FindEquip(strengthenUid);
	// Nothing chosen, or a piece no longer held: nothing to ask for.
	if(strengthenUid == 0 || piece.uid == 0)
		return;
	strengthenPlace = static_cast<int32_t>(piece.place);
	auto request = std::make_unique<Common::MsgUpEquipReq>();
	request->set_equipuid(strengthenUid);
	if(piece.cardidx != 0)
	{
		request->set_pos(Worn);
		request->set_cardid(piece.cardidx);
	}
	else
		request->set_pos(InBag);
	NetManager::GetInstance()->sendMsg(Common::MSG_UPEQUIP_REQ, std::move(request));
}

void BagLogic::requestStrengthenResult(const Common::MsgUpEquipRsp &msg)
{
	if(!msg.has_res())
		return;
	if(!Succeeded(msg.res(), {{1, "MONGEY_LESS"}, {2, "QIANGHUA_LV"}, {3, "QIANGHUA_LVUP"}}))
		return;

	PlayerCard *player = PlayerCard::GetAttribute();
	if(msg.has_glod())
		player->gold = msg.glod();
	if(msg.has_equip())
	{
		updateGoods(PieceOf(msg.equip()));
		if(StrengthView *panel = FindPanel<StrengthView>(LAYER_STRENGTH))
		{
			panel->UpdateGold();
			panel->UpdateEquip(strengthenPlace, strengthenUid);
		}
	}
	// The wearer's numbers grow with its piece.
	if(msg.has_cardinfo())
		player->updateCardInfo(CardOf(msg.cardinfo()));
	if(msg.fighting() != 0)
		player->fighting = msg.fighting();
	Hub::ShowRunningInfo();
}

void BagLogic::requestUse(uint32_t uid)
{
	useItemUid = uid;
	PlayerCard *player = PlayerCard::GetAttribute();
	const Cailiao stack = player->FindCailiao(uid);
	if(stack.id == 0)
		return;
	if(stack.id == EnergyItem && player->energy >= PlayerCard::EnergyCap)
	{
		LayoutFill::Notice("ENERGY_FULL");
		return;
	}
	auto request = std::make_unique<Common::MsgUseItemReq>();
	request->set_itemid(stack.id);
	NetManager::GetInstance()->sendMsg(Common::MSG_USE_ITEM_REQ, std::move(request));
}

void BagLogic::requestUseResult(const Common::MsgUseItemRsp &msg)
{
	if(!msg.has_res())
		return;
	if(!Succeeded(msg.res(), {{1, "XIANZAHNFU_USE"}, {2, "PEIYANGDAN_USE"}}))
		return;

	PlayerCard *player = PlayerCard::GetAttribute();
	const Cailiao used = player->FindCailiao(useItemUid);
	const uint32_t type = CailiaoItemsConfig::GetInstance()->FindItem(used.id).type;
	const uint32_t gold = msg.gold();
	// The server is asked for the kind only and takes one from its first
	// stack of it; the client takes from its own first stack, so the two
	// inventories agree.

	if(type == EnergyType)
	{
		// The item never leaves the player with less energy than before.
		if(used.id == EnergyItem)
			player->energy = std::max(player->energy, PlayerCard::EnergyCap);
		decreaseMaterialByItemid(used.id, 1);
		Hub::ShowRunningInfo();
		if(BagView *bag = FindPanel<BagView>(LAYER_BAG))
			bag->ShowCailiao();
		LayoutFill::Notice("CAILIAO_USE");
		return;
	}

	if(type == PackType || type == ChestType || type == CoinBagType)
	{
		// Every gain of the one use in one message: a second box would only
		// restart the first one's fade.
		std::string gains;
		auto addLine = [&gains](const std::string &line) {
			if(!gains.empty())
				gains += "\n";
			gains += line;
		};
		std::set<uint32_t> places;
		for(const Common::StEquipInfo &record : msg.equipinfo())
		{
			const Goods piece = PieceOf(record);
			increaseGoods(piece);
			places.insert(piece.place);
			addLine(LangFormat::Lang(LangFormat::GetEquip, piece.name, gold));
		}
		for(const Common::StItemObj &record : msg.goodsinfo())
		{
			const Cailiao stack = StackOf(record);
			increaseMaterial(stack);
			addLine(LangFormat::Lang(LangFormat::GetGoods, stack.name, stack.num, gold));
		}
		if(gold != 0)
			addLine(LangFormat::Lang(LangFormat::GetGold, gold));
		decreaseMaterialByItemid(used.id, 1);
		player->gold = util::AddCapped(player->gold, gold);

		if(BagView *bag = FindPanel<BagView>(LAYER_BAG))
		{
			bag->ShowCailiao();
			if(places.count(1))
				bag->ShowWuqi();
			if(places.count(2))
				bag->ShowHujia();
			if(places.count(3))
				bag->ShowFabao();
			bag->UpdateGold();
		}
		Hub::ShowRunningInfo();
		if(!gains.empty())
			LayoutFill::Notice(gains);
		return;
	}

	// Anything else is not used up; only the coins the reply names count.
	player->gold = util::AddCapped(player->gold, gold);
	if(BagView *bag = FindPanel<BagView>(LAYER_BAG))
		bag->UpdateGold();
}
