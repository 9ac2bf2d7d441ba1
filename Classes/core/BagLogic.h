#pragma once

#include "Classes/core/Cailiao.h"
#include "Classes/core/Cards.h"
#include "Classes/core/Goods.h"

#include <cstdint>
#include <vector>

namespace Common {
class StCardInfo;
class StEquipInfo;
class StItemObj;
} // namespace Common

// The inventory service: files equipment and materials into the player's
// maps, for sign-in and for the rewards of every fight. One instance for the
// process, made on first use. Main thread only.
class BagLogic
{
public:
	static BagLogic *GetInstance();

	// Sign-in. Adds each piece under its uid; a uid already held keeps its
	// old piece. The per-slot maps are left as they are.
	void initEquip(std::vector<Common::StEquipInfo> equips);
	// Adds each stack under its uid; a uid already held keeps its old stack.
	void initCaliao(std::vector<Common::StItemObj> items);

	// Fight rewards. transToCards fills `card` from the server's record (a
	// slot the record does not carry keeps the piece `card` had).
	void transToCards(const Common::StCardInfo &msg, Cards &card);
	// The held piece with that uid, or null; valid until the equipment maps
	// change.
	Goods *selectedGoodsByUid(uint32_t uid);
	// Files a new piece and rebuilds the three slot maps; a uid already held
	// changes nothing. Returns 0.
	int increaseGoods(Goods goods);
	// `stack.num` is the count gained: it is added to the held stack with
	// that uid, or the stack is filed as it comes. Returns 0.
	int increaseMaterial(Cailiao stack);

private:
	BagLogic() = default;
};
