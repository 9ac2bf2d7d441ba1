#pragma once

#include <vector>

namespace Common {
class StEquipInfo;
class StItemObj;
} // namespace Common

// The inventory service: files equipment and materials into the player's
// maps. One instance for the process, made on first use. Main thread only.
class BagLogic
{
public:
	static BagLogic *GetInstance();

	// Adds each piece under its uid; a uid already held keeps its old piece.
	// The per-slot maps are left as they are.
	void initEquip(std::vector<Common::StEquipInfo> equips);
	// Adds each stack under its uid; a uid already held keeps its old stack.
	void initCaliao(std::vector<Common::StItemObj> items);

private:
	BagLogic() = default;
};
