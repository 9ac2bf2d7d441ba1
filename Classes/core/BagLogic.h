#pragma once

#include "Classes/core/Cailiao.h"
#include "Classes/core/Cards.h"
#include "Classes/core/Goods.h"

#include <cstdint>
#include <vector>

namespace Common {
class MsgCardEquipPlaceRsp;
class MsgEquipListRsp;
class MsgItemListRsp;
class MsgUpEquipRsp;
class MsgUseItemRsp;
class StCardInfo;
class StEquipInfo;
class StItemObj;
} // namespace Common

// The inventory service: the one way in and out of the player's equipment
// (PlayerCard::equipMap and its three slot maps) and materials
// (PlayerCard::cailiaoMap), for sign-in, every reward handler, cultivation
// and the inventory's own requests (equip, strengthen, use). The server
// decides; every change here mirrors a reply it sent. The replies refresh
// the inventory (BagView), strengthening (StrengthView) and card details
// (CardDetailsView) panels found in the LayerManager at reply time, and the
// hub's top bar. One instance for the process, made on first use; Destroy
// starts it afresh. Main thread only.
class BagLogic
{
public:
	// Item ids whose role the game fixes.
	static constexpr uint32_t EnergyItem = 1001;
	static constexpr uint32_t CultivationPill = 1002;
	static constexpr uint32_t TransferPill = 1003;
	static constexpr uint32_t GreatTransferPill = 1004;
	// One more arena challenge, spent by the arena once the day's are used.
	static constexpr uint32_t ArenaToken = 1005;

	// Use effects, the item table's `type`: the energy item, packs that open
	// into pieces, stacks and coins (a chest draws its piece at random), and
	// bags of coins.
	static constexpr uint32_t EnergyType = 1;
	static constexpr uint32_t PackType = 3;
	static constexpr uint32_t ChestType = 4;
	static constexpr uint32_t CoinBagType = 5;

	static BagLogic *GetInstance();
	// Back to the values of a new instance; for tests and a new sign-in.
	static void Destroy();

	// Look-ups: the held record itself, or null; valid until its map changes.
	Goods *selectedGoodsByUid(uint32_t uid);
	Cailiao *selectedCailiaoByuid(uint32_t uid);

	// Gains and losses. increaseGoods files a new piece and rebuilds the slot
	// maps; a uid already held changes nothing. increaseMaterial adds the
	// stack's count to the held stack of that uid, or files the stack when
	// it brings something. Counts stop at the top instead of wrapping.
	// Both return 0.
	int increaseGoods(Goods goods);
	int increaseMaterial(Cailiao stack);
	// By item id, on the first stack of that item (lowest uid) only: 1 when
	// there is one, else 0 and nothing changes (only the server hands out
	// uids, so no stack is made here). A removal of as many as the stack
	// holds, or more, erases it.
	int increaseMaterialByItemid(uint32_t itemId, uint32_t count);
	int decreaseMaterial(uint32_t uid, uint32_t count);
	int decreaseMaterialByItemid(uint32_t itemId, uint32_t count);
	// Replaces the held piece of that uid (nothing when it is not held),
	// then rebuilds the slot maps.
	void updateGoods(const Goods &goods);
	// The slot maps again from every piece: place 1, 2, 3 of an id the
	// equipment table knows; any other piece stays in equipMap alone.
	void parseEquip();

	// The server's whole lists (sign-in, 3053, 3057): each replaces the map
	// it lists, so nothing of an earlier account or an older list stays.
	void initEquip(std::vector<Common::StEquipInfo> equips);
	void initCaliao(std::vector<Common::StItemObj> items);

	// Fills `card` from the server's record (a slot the record does not
	// carry keeps the piece `card` had).
	void transToCards(const Common::StCardInfo &msg, Cards &card);

	// The list requests and their replies; no screen sends the requests.
	void requestEquip();
	void requestEquipResult(const Common::MsgEquipListRsp &msg);
	void requestCailiao();
	void requestCailiaoResult(const Common::MsgItemListRsp &msg);

	// Puts piece `uid` on card `cardIdx` in `place` (1 weapon, 2 armour, 3
	// talisman), or takes it off when that card wears it there.
	void requestOnEquip(int place, uint32_t cardIdx, uint32_t uid);
	void requestOnEquipResult(const Common::MsgCardEquipPlaceRsp &msg);
	// Strengthens the piece strengthenUid, worn or in the bag; sends nothing
	// while no held piece is chosen.
	void requestStrengthen();
	void requestStrengthenResult(const Common::MsgUpEquipRsp &msg);
	// Uses one of the stack `uid`; refuses the energy item while energy is
	// at the cap, and sends nothing for a stack no longer held.
	void requestUse(uint32_t uid);
	void requestUseResult(const Common::MsgUseItemRsp &msg);

	// What the panels and the requests hand each other.
	// The piece the strengthening panel shows and strengthens.
	uint32_t strengthenUid = 0;
	// Its place, set by the request for its reply.
	int32_t strengthenPlace = 1;
	// The first piece of each strengthening page as last built.
	uint32_t firstWeaponUid = 0;
	uint32_t firstArmorUid = 0;
	uint32_t firstTalismanUid = 0;
	// The stack of the last use request, for its reply.
	uint32_t useItemUid = 0;
	// The place of the last equip request, for its reply.
	int32_t equipPlace = 0;

private:
	BagLogic() = default;
};
