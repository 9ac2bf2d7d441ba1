#pragma once

#include "Classes/cards/Expandcard.h"
#include "Classes/core/LogicInstance.h"

#include <cstdint>
#include <vector>

class NetManager;
class XiuLianView;

namespace Common {
class MsgCultivateCardRsp;
class MsgCultiveOkRsp;
class MsgTransferExpRsp;
} // namespace Common

// Cultivation's network side: the experience transfer from one card into
// another (3054), a cultivation proposal for a card (3068) and its
// acceptance (3070). The replies keep the player's cards, currency and pills
// in step with what the server did (a proposal's price is charged here, as
// the reply carries no balance) and redraw the cultivation panel
// (XiuLianView) and the card collection when they are open, found by layer
// tag at reply time.
// One instance for the process, made on first use. Main thread only.
class XiuLianLogic : public LogicInstance<XiuLianLogic>
{
	friend class LogicInstance<XiuLianLogic>;

public:
	// Accepting a proposal (3070's type).
	static constexpr uint32_t Accept = 1;

	// Adds the rows of the replies this logic handles.
	static void Register(NetManager &net);

	// For the panel's constructor; the panel is found again by its tag.
	int init(XiuLianView *panel);

	// Passes the card `srcIdx`'s experience into `desIdx` by transfer type
	// `type` (0 to 2), keeping the three for the reply.
	void requestChuanXiu(uint32_t desIdx, uint32_t srcIdx, uint32_t type);
	// Asks for a proposal for the card in `mode` (1 to 4), which the reply is
	// charged by.
	void requestLianxian(uint32_t cardIdx, uint32_t mode);
	void requestOkcultive(uint32_t type, uint32_t cardIdx);

	// A transfer done replaces the target, takes the source and the pill;
	// a proposal made is kept and charged; an accepted one replaces its card.
	void requestChuanXresult(const Common::MsgTransferExpRsp &msg);
	void requestLianxianResult(const Common::MsgCultivateCardRsp &msg);
	void cultiveResult(const Common::MsgCultiveOkRsp &msg);

	// Takes `count` of item `itemId` from the player's stacks, lowest uid
	// first, across as many stacks as it needs; each stack emptied goes.
	static void TakeMaterial(uint32_t itemId, uint32_t count);

	// The last transfer asked for.
	uint32_t lastSrcIdx = 0;
	uint32_t lastDesIdx = 0;
	uint32_t lastType = 0;
	// The mode of the proposal asked for and not yet answered; 0 for none.
	uint32_t lastMode = 0;
	// The proposal awaiting the player's answer: one at most.
	std::vector<Expandcard> pendingResults;

private:
	XiuLianLogic() = default;
};
