#pragma once

#include "Classes/core/Cards.h"
#include "Classes/core/LogicInstance.h"

#include <cstdint>
#include <string>
#include <vector>

class NetManager;

namespace Common {
class MsgCardBagRsp;
class MsgFenjieRsp;
class MsgOkCanelSkillRsp;
class MsgRandomSkillRsp;
class MsgSoulConvertRsp;
class MsgUpStageCardRsp;
class MsgViewExpandCardRsp;
class MsgViewSoulistRsp;
class StCardInfo;
} // namespace Common

// The card collection's logic: sends the requests of the card screens (the
// collection, card details, skill re-roll, advancement, soul conversion,
// resolving), keeps PlayerCard's cards and souls in step with the replies
// and refreshes the card panels that are open, found by layer tag when the
// reply arrives (PartnerPanelView, PartnerInfoView, ResetSkillView). It
// holds the values those panels share, applies the formation's moves and
// offers the card look-ups. The panels it opens are supplied to HubLinks
// under their layer tags; one not supplied is not opened. One instance for
// the process, made on first use. Main thread only.
class PartnerLogic : public LogicInstance<PartnerLogic>
{
	friend class LogicInstance<PartnerLogic>;

public:
	// Adds the rows of the replies this logic handles.
	static void Register(NetManager &net);

	// For the panels' constructors; does nothing.
	int init() { return 1; }

	// Afterwards the collection is exactly the cards given.
	void initCardlistData(std::vector<Common::StCardInfo> cards);

	// Requests.
	// Until the first card-bag reply, asks for the card bag; afterwards opens
	// the collection on the hub.
	void requestCardbag();
	void requestSoulbag();
	// Soul conversion of the souls of card kind `soulId`.
	void requestHuanhua(uint32_t soulId);
	// Keeps the card as it is now for the advancement popup, then asks for
	// its advancement when it is held and above level 4, else says why not.
	void requetJinjie(uint32_t idx);
	// Keeps the card as selectedCard, then asks for its details.
	void requestCardExpandInfo(const Cards &card);
	void requestChangeSkill(uint32_t idx);
	// optype 1 keeps the re-rolled skill, 2 the old one.
	void requestReplace(uint32_t idx, uint32_t optype);
	void requestResolveCardByIdx(uint32_t idx);

	// Replies.
	void requestCardbagResult(const Common::MsgCardBagRsp &msg);
	void soulBagResul(const Common::MsgViewSoulistRsp &msg);
	void huanHuaResult(const Common::MsgSoulConvertRsp &msg);
	void jinJieResult(const Common::MsgUpStageCardRsp &msg);
	void requestCardExpandInfoResult(const Common::MsgViewExpandCardRsp &msg);
	void requestChangeSkillResult(const Common::MsgRandomSkillRsp &msg);
	void requestReplaceResult(const Common::MsgOkCanelSkillRsp &msg);
	void resvResolveCardByIdx(const Common::MsgFenjieRsp &msg);

	// Opens the advancement popup over the open collection; nothing when the
	// collection is not open.
	void ShowUP();
	// Shows or hides the open collection (the card details cover it).
	static void ShowCollection(bool shown);
	// What the next re-roll of the selected card costs in premium currency:
	// 0 while free re-rolls are left, then 1, 3, 5 and on.
	uint32_t NextReRollCost() const;

	// The formation's moves, once the server took them. changePlace puts the
	// held card on `place` in the formation; always true. changeXianzhanStatus
	// exchanges the formation state of two held cards; false, changing
	// nothing, when either idx is 0.
	bool changePlace(uint32_t idx, uint32_t place);
	bool changeXianzhanStatus(uint32_t idxA, uint32_t idxB);
	// Takes `n` souls of a kind, the stack going at 0; 0 when none is held,
	// else 1.
	int processSoul(uint32_t soulId, uint32_t n);

	// The card look-ups of every card screen (CardLooks).
	static std::string GetIconPath(int race);
	static std::string getCardbgPath(int quality);
	static std::string GetIconFramePath(int quality);
	static uint32_t GetColorByQuality(int quality);
	static std::string GetChinese(int quality);

	// The card whose details were last asked for; its idx is every re-roll's.
	Cards selectedCard;
	uint32_t resolveIdx = 0;
	// Re-rolls used on the selected card, and free re-rolls granted.
	int32_t skillnum = 0;
	int32_t sumnum = 0;
	// The last advancement: the card's idx, the card before it was asked
	// for and as the server returned it (one element each, or none).
	uint32_t advanceIdx = 0;
	std::vector<Cards> beforeCards;
	std::vector<Cards> afterCards;
	// Set by the first card-bag reply, for the rest of the process.
	bool cardBagFetched = false;

private:
	PartnerLogic() = default;

	// Opens the collection on the registered hub, when there is one.
	void openCollection();
};
