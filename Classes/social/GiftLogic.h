#pragma once

#include "Classes/core/LogicInstance.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Common {
class MsgGetHuodongRsp;
}

namespace eng {
class Widget;
}

// The events' network side: every claim of the events panel and the
// first-recharge panel is one request (4001) the server grants or refuses;
// its reply (4002) is applied to the player, the inventory and the open
// panels, found at reply time, and summed up in one message. The panels
// enable the claim buttons; this sends whatever they let the player tap.
// One request is out at a time (the waiting indicator covers the screen),
// so a reply is read with the values of its own request. One instance for
// the process; main thread only.
class GiftLogic : public LogicInstance<GiftLogic>
{
	friend class LogicInstance<GiftLogic>;

public:
	// Pack types of 4001; for event rows the pack type is the row's type.
	static constexpr int32_t RechargePack = 1;
	static constexpr int32_t VipPack = 2;
	static constexpr int32_t FirstRechargePack = 3;
	static constexpr int32_t LevelPack = 4;
	static constexpr int32_t EnergyPack = 5;
	// The first-recharge gift's event id.
	static constexpr uint32_t FirstRechargeId = 19;
	// The reply's results the player is told of.
	static constexpr uint32_t Granted = 0;
	static constexpr uint32_t AlreadyClaimed = 1;
	static constexpr uint32_t NotMet = 2;
	// A summary line is cut at this many bytes, on a character boundary.
	static constexpr size_t MaxLineBytes = 99;

	// Claims: a reward row's "btn_get_gift" (its user text the event id), an
	// energy row's "btn_get_energy" (its tag the row index, 0 to 4), and
	// the first-recharge panel's "btn_recharge" (its tag the pack type).
	void RequestActivity(eng::Widget *sender);
	void RequestEnergy(eng::Widget *sender);
	void RequestFirstRecharge(eng::Widget *sender);

	// Reply 4002.
	void RequestActivityResult(const Common::MsgGetHuodongRsp &msg);
	// Shows a granted claim: the row's button grayed in the open events
	// panel, or for the first-recharge gift its panel closed and the hub's
	// button taken away.
	void SetbtnGray(uint32_t id, int32_t packtype);

	// Whether the player has claimed the event.
	static bool IsClaimed(uint32_t id);

	// The event of the last claim that names one, and the pack type of the
	// last claim sent.
	uint32_t huodongid = 0;
	int32_t packtype = 0;

private:
	GiftLogic() = default;

	void send(int32_t type, uint32_t id);
	// What a granted claim gives besides its coins and souls, filed and
	// summed up in `lines`.
	void fileRewards(const Common::MsgGetHuodongRsp &msg, std::vector<std::string> &lines);
};
