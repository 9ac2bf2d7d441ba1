#pragma once

#include "Classes/core/Cards.h"
#include "Classes/core/LogicInstance.h"
#include "Classes/core/Soulcards.h"

#include <cstdint>
#include <string>
#include <vector>

class Hub;
class NetManager;
class PubPanel;

namespace Common {
class MsgGetRecruitRsp;
class MsgViewRecruitRsp;
} // namespace Common

// The recruiting logic: asks for the three draw kinds' countdowns, whose
// reply opens the recruiting panel on the hub, and for a draw, whose reply
// files the card or the souls drawn and the new balance and shows the
// reveal. It keeps the countdowns, which the open panel ticks down every
// second. The panel and the hub are found when a reply arrives, never kept.
// One instance for the process; main thread only.
class PubLogic : public LogicInstance<PubLogic>
{
	friend class LogicInstance<PubLogic>;

public:
	static constexpr int DrawKinds = 3;

	// Adds the rows of the replies this logic handles.
	static void Register(NetManager &net);

	// The hub the recruiting panel opens on, or null.
	static Hub *getMainScene();
	// The recruiting panel open on the hub, or null.
	static PubPanel *OpenPanel();
	// For the panel's constructor; the panel is found again on the hub.
	bool init(PubPanel *panel);

	// Sends the countdown request; its reply opens the recruiting panel.
	void requestPubCD();
	void requestCDresult(const Common::MsgViewRecruitRsp &msg);
	// A draw of kind 1, 2 or 3.
	void requestRecruit(int kind);
	void requestRecruitResult(const Common::MsgGetRecruitRsp &msg);

	// Whether a draw of `kind` may be asked for: the player holds more
	// premium currency than its threshold, or its countdown has run out.
	bool CanDraw(int kind) const;
	// The countdown of kind 1 to 3 (cdtime1 to cdtime3).
	int32_t &Countdown(int kind);

	// The card background of the card reveal, by quality 1 to 4; empty for
	// any other, which keeps the layout's.
	static std::string getCardbgPath(uint32_t quality);

	// Seconds until each draw kind is free again.
	int32_t cdtime1 = 0;
	int32_t cdtime2 = 0;
	int32_t cdtime3 = 0;
	// What the last soul draw and the last card draw gave, one entry each.
	std::vector<Soulcards> drawnSouls;
	std::vector<Cards> drawnCards;

private:
	PubLogic() = default;
};
