#pragma once

#include "Classes/core/HubEntry.h"
#include "Classes/core/LogicInstance.h"
#include "Classes/social/LookInfo.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Common {
class StArena;
class MsgArenaChallengeRsp;
class MsgArenaGetRewardRsp;
class MsgArenaRewardRsp;
class MsgArenaRsp;
class MsgArenaScoreRsp;
class MsgSocialViewSquadRsp;
} // namespace Common

// One opponent of the arena list, with the look of its head card from the
// card table.
struct ArenaItem
{
	uint32_t roleid = 0;
	uint32_t rank = 0;
	uint32_t level = 0;
	uint32_t cardid = 0;
	std::string name;
	int32_t race = 0;
	int32_t quality = 0;
	uint32_t issee = 0;
	// 1: the panel offers revenge instead of a plain challenge.
	uint32_t isbck = 0;
	uint32_t isatt = 0;
	// Shown as the opponent's power.
	std::string desc;
	std::string icon;
};

// One arena reward: a row of the reward table, with its state from the
// server (1 once claimed).
struct Reward
{
	int32_t id = 0;
	int32_t state = 0;
	int32_t rank = 0;
	int32_t itemId = 0;
	int32_t count = 0;
	std::string des;
	std::string title;
	int32_t score = 0;
	int32_t type = 0;
	// The item table's image name of the item.
	std::string icon;
};

// The arena panel as the replies of its logic redraw it.
class ArenaView
{
public:
	virtual void updatePlayerInfo() = 0;
	virtual void updateMoney() = 0;
	virtual void updateRankInfo() = 0;
	virtual void ShowRewardPanel() = 0;

protected:
	~ArenaView() = default;
};

// The arena's network side and data: sends the arena requests, keeps the
// arena values, the opponents, the rewards and the last viewed line-up,
// opens the arena panel when the opponents arrive, starts the arena battle
// (back to the arena afterwards), and hands line-up viewers to the panel
// that asked, the arena's or the friends'. Panels are found by their tags
// when a reply arrives, never kept. One instance for the process; main
// thread only.
class XianZhanLogic : public LogicInstance<XianZhanLogic>
{
	friend class LogicInstance<XianZhanLogic>;

public:
	// Who asked for a line-up.
	static constexpr int LookFromFriends = 0;
	static constexpr int LookFromArena = 1;
	// The score request's kinds.
	static constexpr int Refresh = 0;
	static constexpr int BuyChallenge = 1;
	// The reward request's kinds: a rank reward is claimed, anything else
	// exchanged for score.
	static constexpr int ClaimReward = 1;
	static constexpr int ExchangeReward = 2;
	// The price of one more challenge in money; the buy dialog names it and
	// the reply carries no balance.
	static constexpr uint32_t ChallengePrice = 10;
	// The arena's panel over the hub, and the hub's way into the arena: its
	// button and its return after an arena battle.
	static HubEntry PanelEntry();
	static HubEntry ArenaEntry();

	// Requests.
	void RequestRank();
	void requestRefresh(int optype);
	void requestchallenge(uint32_t roleid, uint32_t rank);
	void requestReward();
	// `optype`: ClaimReward or ExchangeReward, as the reward row is (ReceiveKindOf).
	void requestReceive(int optype, int rewardid);
	void requestLook(int source, uint32_t roleid);

	// Replies.
	void RequestRankResult(const Common::MsgArenaRsp &msg);
	void challengeReuslt(const Common::MsgArenaChallengeRsp &msg);
	void refreshResult(const Common::MsgArenaScoreRsp &msg);
	void rewardResult(const Common::MsgArenaRewardRsp &msg);
	void receiveResult(const Common::MsgArenaGetRewardRsp &msg);
	void lookResult(const Common::MsgSocialViewSquadRsp &msg);

	// The request kind of a reward row.
	static int ReceiveKindOf(const Reward &reward);
	// The arena's own frames by quality 1 to 4: an opponent's card, and a
	// skill or piece in the line-up viewer; empty for any other quality.
	static std::string getCardbgPath(int quality);
	static std::string getEquipbgPath(int quality) { return LookInfo::FrameOf(quality); }

	uint32_t score = 0;
	uint32_t rank = 0;
	uint32_t challengesLeft = 0;
	// The opponents of the last list that held any, by rank.
	std::vector<ArenaItem> arenaList;
	// The states the last reward list reported, by reward id.
	std::map<int32_t, Reward> rewardStates;
	// One per row of the reward table, in id order; empty until the first reward list.
	std::vector<Reward> rewardRows;
	// The last viewed formation, in the order the server sent it.
	std::vector<Lineup> lineup;

	// What the requests in flight asked for, read by their replies.
	int lookSource = 0;
	int rewardInProgress = 0;
	int pendingRefresh = 0;
	// Challenges left when the purchase in flight was sent.
	uint32_t challengesBeforePurchase = 0;

private:
	XianZhanLogic() = default;

	void StoreArena(const Common::StArena &arena);
};
