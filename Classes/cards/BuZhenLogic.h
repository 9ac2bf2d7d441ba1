#pragma once

#include "Classes/core/LogicInstance.h"

#include <cstdint>

class BuZhenPanel;
class NetManager;

namespace Common {
class MsgReplaceCardRsp;
}

// The formation's network side: the move the player asked for (a card onto
// a place) and the server's answer, which applies the same move to the
// player's cards (PartnerLogic) and redraws the formation panel when it is
// open, found by its layer tag when the answer arrives. One instance for the
// process, made on first use. Main thread only.
class BuZhenLogic : public LogicInstance<BuZhenLogic>
{
	friend class LogicInstance<BuZhenLogic>;

public:
	// Adds the row of the reply this logic handles.
	static void Register(NetManager &net);

	// For the panel's constructor; the panel is found again by its tag.
	int init(BuZhenPanel *panel);

	// Asks for the card `descardid` (an idx) on `place`; the pending move
	// must be set first.
	void RequestReplaceCards(uint32_t place, uint32_t descardid);
	// A refusal changes nothing; a success applies and ends the pending move.
	void RequestReplaceCardsResult(const Common::MsgReplaceCardRsp &msg);

	// The pending move: the card that stood on the place (0 when it was
	// empty), the card chosen from the list and the place.
	uint32_t replacedIdx = 0;
	uint32_t chosenIdx = 0;
	uint32_t targetPlace = 0;

private:
	BuZhenLogic() = default;
};
