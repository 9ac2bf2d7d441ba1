/*
 * Lists, wears, strengthens, uses and buys the things in a role's bag. A worn piece exists twice,
 * as an entry of role.equips and as a copy in its card's slot, so wearing and strengthening keep
 * the two in step and then grow the card again. The handlers that change the role make their
 * checks before the first change, and answer with an error reply or with a response whose res
 * tells how it went. Wearing and strengthening finish with UpdateFighting and send its value
 * along.
 */
#include "server/ItemCommands.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/StoreItemConfig.h"
#include "Classes/core/UpEquipConfig.h"
#include "Classes/core/util.h"
#include "server/LocalGameWorld.h"
#include "server/RoleItems.h"

#include "Cmd.CS.pb.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace ItemCommands {

namespace {

// 3058: put on or take off.
constexpr uint32_t PutOn = 0;
constexpr uint32_t TakeOff = 1;
// 3064: where the piece to strengthen is.
constexpr uint32_t Worn = 1;
constexpr uint32_t InBag = 2;
// Results the client names: strengthening without the coins, past the
// role's level, past the piece's top; a use of the arena token or of the
// cultivation pill, which are spent elsewhere; a purchase without the
// premium currency.
constexpr uint32_t Done = 0;
// These numbers are told apart only by the response they travel in: 1 means coins short when
// strengthening, the arena token in a use and money short in a purchase.
constexpr uint32_t CoinsShort = 1;
constexpr uint32_t PastRoleLevel = 2;
constexpr uint32_t AtTopLevel = 3;
constexpr uint32_t ArenaTokenUse = 1;
constexpr uint32_t CultivationPillUse = 2;
constexpr uint32_t MoneyShort = 1;

// The pointer leads into role.cards, so writing through it changes the role; use it only while no
// card is added or removed.
Common::StCardInfo *FindCard(WorldRole &role, uint32_t idx)
{
	for(Common::StCardInfo &card : role.cards)
		if(card.idx() == idx)
			return &card;
	return nullptr;
}

// The uid names one single piece, while its id names the kind that the goods table is asked about.
Common::StEquipInfo *FindPiece(WorldRole &role, uint32_t uid)
{
	for(Common::StEquipInfo &piece : role.equips)
		if(piece.uid() == uid)
			return &piece;
	return nullptr;
}

// The card's slot of a place (1 weapon, 2 armour, 3 talisman) to write, or
// null.
Common::StEquipInfo *SlotOf(Common::StCardInfo &card, uint32_t place)
{
	switch(place)
	{
	case 1:
		// The mutable accessors create a slot that is absent, and has_weapon and its like would
		// then report it as worn, so call this only to write a piece.
		return card.mutable_weapon();
	case 2:
		return card.mutable_clothes();
	case 3:
		return card.mutable_adder();
	default:
		return nullptr;
	}
}

// The piece the card wears in a place, or null; reading never adds a slot.
const Common::StEquipInfo *WornIn(const Common::StCardInfo &card, uint32_t place)
{
	switch(place)
	{
	case 1:
		return card.has_weapon() ? &card.weapon() : nullptr;
	case 2:
		return card.has_clothes() ? &card.clothes() : nullptr;
	case 3:
		return card.has_adder() ? &card.adder() : nullptr;
	default:
		return nullptr;
	}
}

// An absent slot matches no uid, not even 0, because the null is tested before the uids are
// compared.
bool Wears(const Common::StCardInfo &card, uint32_t place, uint32_t uid)
{
	const Common::StEquipInfo *worn = WornIn(card, place);
	return worn && worn->uid() == uid;
}

bool IsPlace(uint32_t place)
{
	return place >= 1 && place <= 3;
}

void ClearSlot(Common::StCardInfo &card, uint32_t place)
{
	if(place == 1)
		card.clear_weapon();
	else if(place == 2)
		card.clear_clothes();
	else if(place == 3)
		card.clear_adder();
}

// The card wearing the piece, when one does.
Common::StCardInfo *WearerOf(WorldRole &role, const Common::StEquipInfo &piece)
{
	// The slots of the cards decide, not the piece's own cardidx. A piece whose place is outside 1
	// to 3 fits no slot and so has no wearer.
	for(Common::StCardInfo &card : role.cards)
		if(Wears(card, piece.place(), piece.uid()))
			return &card;
	return nullptr;
}

// Clears the slot without comparing uids, so the caller must know that this piece is the one in
// it. GrowCard comes last, when the slot is already empty.
void TakeOffCard(const WorldRole &role, Common::StCardInfo &card, Common::StEquipInfo &piece)
{
	ClearSlot(card, piece.place());
	piece.set_cardid(0);
	piece.set_cardidx(0);
	RoleItems::GrowCard(role, card);
}

// The place must be 1 to 3, since the pointer from SlotOf is used without a test; EquipPlace
// checks that with IsPlace. The card's ids are set before the piece is copied, so that the copy in
// the slot carries them too.
void PutOnCard(const WorldRole &role, Common::StCardInfo &card, Common::StEquipInfo &piece)
{
	piece.set_cardid(card.cardid());
	piece.set_cardidx(card.idx());
	*SlotOf(card, piece.place()) = piece;
	RoleItems::GrowCard(role, card);
}

WorldReply EquipList(LocalGameWorld &, const WorldRole &role, const Common::MsgEquipListReq &)
{
	Common::MsgEquipListRsp reply;
	for(const Common::StEquipInfo &piece : role.equips)
		*reply.add_bagequips() = piece;
	return WorldReply::Of(Common::MSG_VIEW_EQUIP_RSP, std::move(reply));
}

WorldReply ItemList(LocalGameWorld &, const WorldRole &role, const Common::MsgItemListReq &)
{
	Common::MsgItemListRsp reply;
	reply.mutable_iteminfo()->set_curuid(role.lastUid);
	for(const Common::StItemObj &item : role.items)
		*reply.mutable_iteminfo()->add_pack() = item;
	return WorldReply::Of(Common::MSG_VIEW_ITEMS_RSP, std::move(reply));
}

WorldReply EquipPlace(LocalGameWorld &, WorldRole &role, const Common::MsgCardEquipPlaceReq &request)
{
	// What the request calls cardid is matched against a card's idx, here as in UpEquip.
	Common::StCardInfo *card = FindCard(role, request.cardid());
	Common::StEquipInfo *piece = FindPiece(role, request.bagequipuid());
	if(!card)
		return LocalGameWorld::ErrorReply(NoSuchCardError);
	if(!piece)
		return LocalGameWorld::ErrorReply(NoSuchPieceError);
	const uint32_t place = piece->place();
	if(!IsPlace(place))
		return LocalGameWorld::ErrorReply(NotWearableError);
	if(request.optype() != PutOn && request.optype() != TakeOff)
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	if(request.optype() == TakeOff && !Wears(*card, place, piece->uid()))
		return LocalGameWorld::ErrorReply(NotWornError);

	Common::MsgCardEquipPlaceRsp reply;
	// Putting on a piece this card already wears changes neither of them and is still answered
	// with Done.
	if(request.optype() == TakeOff)
		TakeOffCard(role, *card, *piece);
	else if(!Wears(*card, place, piece->uid()))
	{
		// The piece leaves the card that wore it, and the card's own piece
		// of that place goes back to the bag.
		if(Common::StCardInfo *other = WearerOf(role, *piece))
		{
			// This must come before PutOnCard, because it zeroes the piece's cardid and cardidx
			// and would wipe out the new wearer. The other card is never the requested one, which
			// was just found not to wear the piece.
			TakeOffCard(role, *other, *piece);
			*reply.mutable_card2() = *other;
		}
		if(const Common::StEquipInfo *worn = WornIn(*card, place))
		{
			// The entry in role.equips is looked up because it, too, has to forget its card. A
			// slot whose piece has no entry there is simply emptied.
			if(Common::StEquipInfo *old = FindPiece(role, worn->uid()))
				TakeOffCard(role, *card, *old);
			else
				ClearSlot(*card, place);
		}
		PutOnCard(role, *card, *piece);
	}
	reply.set_res(Done);
	*reply.mutable_card() = *card;
	*reply.mutable_equipinfo() = *piece;
	reply.set_fighting(RoleItems::UpdateFighting(role));
	return WorldReply::Of(Common::MSG_CARDEQUIPPLACE_RSP, std::move(reply));
}

WorldReply StrengthenReply(uint32_t res)
{
	Common::MsgUpEquipRsp reply;
	reply.set_res(res);
	return WorldReply::Of(Common::MSG_UPEQUIP_RSP, std::move(reply));
}

// The coins a piece of `place` costs to reach `level`; false past the table.
bool StrengthenCost(uint32_t place, uint32_t level, uint32_t &cost)
{
	// A row with level 0 is taken as no row at all, and cost is then left untouched.
	const UpEquip row = UpEquipConfig::GetInstance()->FindItem(level);
	if(row.level == 0)
		return false;
	const int32_t columns[] = {row.weapon, row.clothes, row.adder};
	// Places count from 1 and the array from 0, so place 2 reads the clothes column. A negative
	// price becomes 0, as the cast would turn -1 into 4294967295.
	cost = IsPlace(place) ? static_cast<uint32_t>(std::max(0, columns[place - 1])) : 0;
	return true;
}

WorldReply UpEquip(LocalGameWorld &, WorldRole &role, const Common::MsgUpEquipReq &request)
{
	Common::StEquipInfo *piece = FindPiece(role, request.equipuid());
	if(!piece)
		return LocalGameWorld::ErrorReply(NoSuchPieceError);
	Common::StCardInfo *wearer = WearerOf(role, *piece);
	// The client's idea of where the piece is must match the role: Worn needs a wearer with the
	// stated idx, InBag needs no wearer, and any other pos is refused.
	const bool whereSaid = request.pos() == Worn ? wearer && wearer->idx() == request.cardid()
		: request.pos() == InBag && !wearer;
	if(!whereSaid)
		return LocalGameWorld::ErrorReply(WrongPositionError);

	const GoodsItems goods = GoodsItemsConfig::GetInstance()->FindGoods(piece->id());
	const uint32_t next = LocalGameWorld::SaturatingAdd(piece->level(), 1);
	uint32_t cost = 0;
	// With a max_lv of 20, a piece at level 20 asks for 21 and is at its top; a next level without
	// a cost row is answered the same way. A negative max_lv counts as 0, which allows no
	// strengthening.
	if(next > static_cast<uint32_t>(std::max(0, goods.max_lv)) || !StrengthenCost(piece->place(), next, cost))
		return StrengthenReply(AtTopLevel);
	if(next > role.base.level())
		return StrengthenReply(PastRoleLevel);
	// Paying is the last check, so a piece refused for its level costs no coins.
	if(!RoleItems::Spend(role, RoleItems::Balance::Gold, cost))
		return StrengthenReply(CoinsShort);

	piece->set_level(next);
	RoleItems::GrowPiece(*piece);
	Common::MsgUpEquipRsp reply;
	// The slot gets the grown piece before GrowCard runs, which would otherwise work on the old
	// copy. For a piece in the bag there is no card to grow, and the reply has no cardinfo.
	if(wearer)
	{
		*SlotOf(*wearer, piece->place()) = *piece;
		RoleItems::GrowCard(role, *wearer);
		*reply.mutable_cardinfo() = *wearer;
	}
	reply.set_res(Done);
	*reply.mutable_equip() = *piece;
	reply.set_glod(RoleItems::Held(role, RoleItems::Balance::Gold));
	reply.set_fighting(RoleItems::UpdateFighting(role));
	return WorldReply::Of(Common::MSG_UPEQUIP_RSP, std::move(reply));
}

// The ids of a list like "3002|3013|3025"; a single id is a list of one.
std::vector<uint32_t> IdsIn(const std::string &text)
{
	std::vector<uint32_t> ids;
	size_t start = 0;
	while(start <= text.size())
	{
		// In "3002|3013" the first bar is at 4, so the next part starts at 5; there find gives
		// npos, min turns it into the length 9, and start becomes 10, which ends the loop. Parts
		// that read as 0 are left out.
		const size_t end = std::min(text.find('|', start), text.size());
		if(const uint32_t id = util::toUint(text.substr(start, end - start)))
			ids.push_back(id);
		start = end + 1;
	}
	return ids;
}

// What a pack opens into: its pieces (a chest draws one of them), its
// stacks ("id|count") and its coins.
struct Contents
{
	std::vector<uint32_t> pieces;
	uint32_t item = 0;
	uint32_t count = 0;
	uint32_t gold = 0;
};

Contents ContentsOf(LocalGameWorld &world, const CailiaoItem &row)
{
	Contents contents;
	std::vector<uint32_t> pieces = IdsIn(row.parm_equip);
	// Only a chest draws; other types keep the whole list. The test for an empty list also guards
	// the remainder, which is undefined for a divisor of 0.
	if(row.type == BagLogic::ChestType && !pieces.empty())
		pieces = {pieces[world.Random()() % pieces.size()]};
	contents.pieces = pieces;
	const std::vector<uint32_t> stack = IdsIn(row.parm_item);
	// A stack needs exactly two numbers, and IdsIn drops zeros, so "3002|0" gives no stack.
	if(stack.size() == 2)
	{
		contents.item = stack[0];
		contents.count = stack[1];
	}
	contents.gold = static_cast<uint32_t>(std::max(0, row.parm_gold));
	return contents;
}

// One of the role's first stack of `id` is used up; the client takes it
// from its own first stack of the kind.
void UseOne(WorldRole &role, uint32_t id)
{
	auto stack = std::find_if(role.items.begin(), role.items.end(),
		[id](const Common::StItemObj &item) { return item.id() == id; });
	if(stack == role.items.end())
		return;
	// The last one takes its stack with it, so no stack of 0 is left behind.
	if(stack->num() <= 1)
		role.items.erase(stack);
	else
		stack->set_num(stack->num() - 1);
}

WorldReply UseReply(uint32_t res)
{
	Common::MsgUseItemRsp reply;
	reply.set_res(res);
	return WorldReply::Of(Common::MSG_USE_ITEM_RSP, std::move(reply));
}

WorldReply UseItem(LocalGameWorld &world, WorldRole &role, const Common::MsgUseItemReq &request)
{
	const uint32_t id = request.itemid();
	const bool held = std::any_of(role.items.begin(), role.items.end(),
		[id](const Common::StItemObj &item) { return item.id() == id && item.num() > 0; });
	if(!held)
		return LocalGameWorld::ErrorReply(NoSuchItemError);
	// These two are answered before the item table is asked, and none of them is used up.
	if(id == BagLogic::ArenaToken)
		return UseReply(ArenaTokenUse);
	if(id == BagLogic::CultivationPill)
		return UseReply(CultivationPillUse);
	const CailiaoItem row = CailiaoItemsConfig::GetInstance()->FindItem(id);
	const bool opens = row.type == BagLogic::PackType || row.type == BagLogic::ChestType ||
		row.type == BagLogic::CoinBagType;
	// Only the energy item itself fills energy, as the client shows.
	const bool fills = row.type == BagLogic::EnergyType && id == BagLogic::EnergyItem;
	if(row.use_able == 0 || !(opens || fills))
		return LocalGameWorld::ErrorReply(NotUsableError);
	// The comparison is made in signed 64 bits: as unsigned, a vip_level of -1 would become
	// 4294967295, which no ordinary role reaches.
	if(static_cast<int64_t>(role.base.viplevel()) < row.vip_level)
		return LocalGameWorld::ErrorReply(VipLevelError);
	// Filling sets the energy to the cap, so without this test a full role would lose the item for
	// nothing and one above the cap would be lowered to it.
	if(fills && role.base.energy() >= PlayerCard::EnergyCap)
		return LocalGameWorld::ErrorReply(EnergyFullError);

	Common::MsgUseItemRsp reply;
	if(fills)
		role.base.set_energy(PlayerCard::EnergyCap);
	else
	{
		const Contents contents = ContentsOf(world, row);
		// A piece id the goods table does not know is passed over, and the rest still opens.
		for(uint32_t pieceId : contents.pieces)
			if(GoodsItemsConfig::GetInstance()->FindGoodsById(pieceId))
				*reply.add_equipinfo() = RoleItems::AddPiece(role, pieceId);
		if(contents.count > 0 && CailiaoItemsConfig::GetInstance()->FindItem(contents.item).id != 0)
		{
			// The reply carries the count gained: the client adds it to its stack.
			Common::StItemObj gained = RoleItems::AddItems(role, contents.item, contents.count);
			gained.set_num(contents.count);
			*reply.add_goodsinfo() = gained;
		}
		RoleItems::Grant(role, RoleItems::Balance::Gold, contents.gold);
		reply.set_gold(contents.gold);
	}
	// Every refusal has returned by now, so only a use that took effect costs an item.
	UseOne(role, id);
	reply.set_res(Done);
	return WorldReply::Of(Common::MSG_USE_ITEM_RSP, std::move(reply));
}

// The shop entry selling `count` of `itemId`, lowest id first; null when the
// shop has none.
const StoreItem *EntryOf(uint32_t itemId, uint32_t count)
{
	// The count must equal the entry's own: a request for 5 is not met by an entry that sells 1.
	for(const auto &entry : StoreItemConfig::GetInstance()->GetItems())
		if(entry.second.item_id == itemId && entry.second.num == count)
			return &entry.second;
	return nullptr;
}

WorldReply BuyGoods(LocalGameWorld &, WorldRole &role, const Common::MsgBuyGoodsItemReq &request)
{
	const StoreItem *entry = EntryOf(request.itemid(), request.num());
	if(!entry || request.num() == 0 || CailiaoItemsConfig::GetInstance()->FindItem(entry->item_id).id == 0)
		return LocalGameWorld::ErrorReply(NotForSaleError);
	// A price with a fraction costs the next whole unit.
	const double price = std::ceil(std::max(0.0, static_cast<double>(entry->gold)));
	// A price of 2.5 costs 3 and a negative one 0. Converting a double too large for uint32_t is
	// undefined, so such a price is held at the maximum.
	const uint32_t cost = price >= static_cast<double>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(price);

	Common::MsgBuyGoodsItemRsp reply;
	if(!RoleItems::Spend(role, RoleItems::Balance::Money, cost))
		reply.set_res(MoneyShort);
	else
	{
		Common::StItemObj bought = RoleItems::AddItems(role, entry->item_id, entry->num);
		// This changes a copy, not the role's stack: whoever held 7 and buys 5 is told 5.
		bought.set_num(entry->num);
		*reply.add_goodsinfo() = bought;
		reply.set_res(Done);
	}
	// The balance goes back after a refused purchase as well.
	reply.set_money(RoleItems::Held(role, RoleItems::Balance::Money));
	return WorldReply::Of(Common::MSG_BUY_GOODSITEM_RSP, std::move(reply));
}

} // namespace

void Register(CommandTable &table)
{
	// Each acts on the caller's own role.
	table.OnRoleRead<Common::MsgEquipListReq>(Common::MSG_VIEW_EQUIP_REQ, EquipList);
	table.OnRoleRead<Common::MsgItemListReq>(Common::MSG_VIEW_ITEMS_REQ, ItemList);
	table.OnRole<Common::MsgCardEquipPlaceReq>(Common::MSG_CARDEQUIPPLACE_REQ, EquipPlace);
	table.OnRole<Common::MsgUpEquipReq>(Common::MSG_UPEQUIP_REQ, UpEquip);
	table.OnRole<Common::MsgUseItemReq>(Common::MSG_USE_ITEM_REQ, UseItem);
	table.OnRole<Common::MsgBuyGoodsItemReq>(Common::MSG_BUY_GOODSITEM_REQ, BuyGoods);
	// These are the refusals named by this namespace; EquipPlace can also answer with the world's
	// own BadRequestError.
	table.Refuses({NoSuchCardError, NoSuchPieceError, NotWearableError, NotWornError, WrongPositionError,
		NoSuchItemError, NotUsableError, EnergyFullError, VipLevelError, NotForSaleError});
}

} // namespace ItemCommands
