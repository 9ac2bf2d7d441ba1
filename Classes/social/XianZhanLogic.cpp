/*
 * Sends the arena's requests to the server and turns their replies into stored values, a redrawn
 * panel or a battle. Where a reply handler must know what was asked, the request first leaves a
 * note in a member (pendingRefresh, rewardInProgress, lookSource), and the note holds only the
 * latest request. Score, rank and challenges left arrive together through StoreArena, and the
 * handlers redraw after it has run. Panels are looked up when they are needed, so a reply that
 * finds its panel closed still updates the data.
 */
#include "Classes/social/XianZhanLogic.h"

#include "Classes/core/BagLogic.h"
#include "Classes/core/BattleStart.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PanelOf.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/XianZhanConfig.h"
#include "Classes/social/FightSides.h"
#include "engine/base/Log.h"

#include "Cmd.CS.pb.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char *ArenaAction = "Arena";
// The arena opens from this level on, from the hub and after a battle alike.
constexpr uint32_t ArenaLevel = 2;
constexpr int ArenaZ = 100;
constexpr uint32_t AnyChallenge = 1;
constexpr uint32_t CannotSee = 1;

// The result may be null, and every caller tests it before drawing.
ArenaView *OpenArena()
{
	return FindPanel<ArenaView>(LAYER_XIANZHAN);
}

// The panel that shows a line-up for `source`, when it is open.
LineupHost *HostOf(int source)
{
	int tag = 0;
	if(source == XianZhanLogic::LookFromArena)
		tag = LAYER_XIANZHAN;
	else if(source == XianZhanLogic::LookFromFriends)
		tag = LAYER_ENYUAN;
	else
		return nullptr;
	return FindPanel<LineupHost>(tag);
}

} // namespace

HubEntry XianZhanLogic::PanelEntry()
{
	return HubEntry::Panel(LAYER_XIANZHAN, ArenaZ).HidingHub();
}

// Names an action, not a panel: the panel itself opens through PanelEntry, once RequestRankResult
// has the opponents.
HubEntry XianZhanLogic::ArenaEntry()
{
	return HubEntry::Action(ArenaAction).FromLevel(ArenaLevel, "XIANZHAN_LV");
}

void XianZhanLogic::RequestRank()
{
	auto request = std::make_unique<Common::MsgArenaListReq>();
	request->set_roleid(PlayerCard::GetAttribute()->playerid);
	NetManager::GetInstance()->sendMsg(Common::MSG_ARENA_LIST_REQ, std::move(request));
}

void XianZhanLogic::requestRefresh(int optype)
{
	// Both notes are for refreshResult, which recognises a completed purchase only by the
	// challenges left having risen above the count kept here.
	pendingRefresh = optype;
	challengesBeforePurchase = challengesLeft;
	auto request = std::make_unique<Common::MsgArenaScoreReq>();
	request->set_roleid(PlayerCard::GetAttribute()->playerid);
	request->set_optype(static_cast<uint32_t>(optype));
	NetManager::GetInstance()->sendMsg(Common::MSG_ARENA_SCORE_REQ, std::move(request));
}

// Leaves no note for the reply: challengeReuslt takes both sides' cards and the outcome from the
// message itself.
void XianZhanLogic::requestchallenge(uint32_t roleid, uint32_t opponentRank)
{
	auto request = std::make_unique<Common::MsgArenaChallengeReq>();
	request->set_rank(opponentRank);
	request->set_roleid(roleid);
	request->set_optype(AnyChallenge);
	NetManager::GetInstance()->sendMsg(Common::MSG_ARENA_CHALLENGE_REQ, std::move(request));
}

void XianZhanLogic::requestReward()
{
	NetManager::GetInstance()->sendMsg(Common::MSG_ARENA_REWARD_REQ, std::make_unique<Common::MsgArenaRewardReq>());
}

void XianZhanLogic::requestReceive(int optype, int rewardid)
{
	// receiveResult finds the claimed row by this id, not by anything in the reply.
	rewardInProgress = rewardid;
	auto request = std::make_unique<Common::MsgArenaGetRewardReq>();
	request->set_optype(static_cast<uint32_t>(optype));
	request->set_rewardid(static_cast<uint32_t>(rewardid));
	NetManager::GetInstance()->sendMsg(Common::MSG_ARENA_GET_REWARD_REQ, std::move(request));
}

void XianZhanLogic::requestLook(int source, uint32_t roleid)
{
	lookSource = source;
	auto request = std::make_unique<Common::MsgSocialViewSquadReq>();
	request->set_roleid(roleid);
	NetManager::GetInstance()->sendMsg(Common::MSG_SOCIAL_VIEW_SQUAD_REQ, std::move(request));
}

// Replaces all three values at once, so callers test has_arena() first; without that test an
// absent arena would overwrite them with the message's defaults.
void XianZhanLogic::StoreArena(const Common::StArena &arena)
{
	score = arena.score();
	rank = arena.rank();
	challengesLeft = arena.limit();
}

void XianZhanLogic::RequestRankResult(const Common::MsgArenaRsp &msg)
{
	if(msg.has_arena())
		StoreArena(msg.arena());
	// Without opponents the previous list stays and no panel is opened or redrawn, though the
	// values above have already been taken.
	if(msg.arenaitem_size() == 0)
		return;

	arenaList.clear();
	for(const Common::StArenaUser &user : msg.arenaitem())
	{
		const CardsItem card = CardsItemConfig::GetInstance()->FindCards(user.cardid());
		ArenaItem item;
		item.roleid = user.roleid();
		item.rank = user.rank();
		item.level = user.level();
		item.cardid = user.cardid();
		item.name = user.name();
		item.race = static_cast<int32_t>(card.race);
		item.quality = static_cast<int32_t>(card.quality);
		item.issee = user.issee();
		item.isbck = user.isbck();
		item.isatt = user.isatt();
		item.desc = user.desc();
		item.icon = card.icon;
		arenaList.push_back(std::move(item));
	}
	// Stable, so opponents of equal rank keep the server's order: ranks 7, 3, 3 become 3, 3, 7
	// with the two threes as they arrived.
	std::stable_sort(arenaList.begin(), arenaList.end(),
		[](const ArenaItem &a, const ArenaItem &b) { return a.rank < b.rank; });

	// A list while the arena is open redraws it rather than opening a second.
	if(ArenaView *open = OpenArena())
	{
		open->updatePlayerInfo();
		open->updateRankInfo();
		return;
	}
	// With neither an arena panel nor a hub, the list is only stored.
	if(Hub *hub = Hub::Current())
		hub->Open(PanelEntry());
}

// Starts the battle only for result code 0 with line-ups that TakeFightSides accepts. Every other
// path returns before StoreArena, so the stored score, rank and challenges stay as they were.
void XianZhanLogic::challengeReuslt(const Common::MsgArenaChallengeRsp &msg)
{
	// An absent code would read as the field's default, normally 0, which counts as success
	// further down.
	if(!msg.has_rcode())
	{
		eng::log("arena: a challenge reply without its result, ignored");
		return;
	}
	if(msg.rcode() == 1 || msg.rcode() == 2)
	{
		LayoutFill::Notice("SHUAXIN_RANK");
		return;
	}
	if(msg.rcode() != 0)
	{
		LayoutFill::Notice("NUM_OUT");
		return;
	}
	std::vector<Cards> own;
	std::vector<Cards> enemy;
	if(!TakeFightSides(msg.mycards(), msg.dstcards(), own, enemy, "arena"))
		return;
	if(msg.has_arena())
		StoreArena(msg.arena());
	// A fight past the day's challenges spent an arena token on the server,
	// which the reply does not list: the bag takes the server's list again.
	const std::map<uint32_t, Cailiao> &stacks = PlayerCard::GetAttribute()->cailiaoMap;
	// A player who holds no token stack has none to spend, so the list is requested only when one
	// is found. The test looks at the stack's own id, not at the map key.
	if(std::any_of(stacks.begin(), stacks.end(),
		   [](const std::pair<const uint32_t, Cailiao> &stack) { return stack.second.id == BagLogic::ArenaToken; }))
		BagLogic::GetInstance()->requestCailiao();

	// Filled after StoreArena, so the battle gets the rank and score of this reply when it carried
	// them.
	BattleStart::Context context;
	context.arenaRank = static_cast<int>(rank);
	context.arenaScore = static_cast<int>(score);
	// Back to the arena through the hub's own way in, its gate included.
	context.back.reopen = ArenaEntry();
	// The arena's battle carries no rewards; the entry reads none of these.
	PlayerCard::GetAttribute()->FightInterface(std::move(own), std::move(enemy), msg.proc(),
		static_cast<int>(msg.result()), FIGHT_JINGJICHANG, 0, Goods(), Cards(), {Cailiao()}, 0, 0, 0, {Cards()},
		std::move(context));
}

// Serves refreshes and purchases alike; only a purchase goes on past the stored values to the
// money. With 3 challenges left at sending, a reply with 4 takes ChallengePrice off, so 50 money
// becomes 40. A reply that still says 3, or has no arena, takes nothing and asks for the player's
// base data instead.
void XianZhanLogic::refreshResult(const Common::MsgArenaScoreRsp &msg)
{
	const uint32_t before = challengesBeforePurchase;
	if(msg.has_arena())
	{
		StoreArena(msg.arena());
		if(ArenaView *open = OpenArena())
			open->updatePlayerInfo();
	}
	if(pendingRefresh != BuyChallenge)
		return;
	// One charge per purchase sent, whatever else arrives.
	pendingRefresh = Refresh;
	PlayerCard *player = PlayerCard::GetAttribute();
	if(!msg.has_arena() || challengesLeft <= before)
	{
		// Not bought after all: what the player holds is the server's to say.
		NetManager::GetInstance()->sendMsg(Common::MSG_USERBASEINFO_REQ, std::make_unique<Common::MsgUserBaseInfoReq>());
		return;
	}
	// Money is unsigned, so the charge is capped at what is held: 4 becomes 0 instead of wrapping
	// round to a huge number.
	player->money -= std::min(player->money, ChallengePrice);
	if(ArenaView *open = OpenArena())
		open->updateMoney();
	Hub::ShowRunningInfo();
}

// Fills two collections: rewardStates has just the ids the server reported, rewardRows has every
// row of the table whether reported or not. They are joined by reward id.
void XianZhanLogic::rewardResult(const Common::MsgArenaRewardRsp &msg)
{
	const XianZhanConfig &table = *XianZhanConfig::GetInstance();
	rewardStates.clear();
	for(const Common::StReward &reported : msg.rewards())
	{
		const Rewardlist row = table.FindReward(reported.id());
		Reward reward;
		reward.id = static_cast<int32_t>(reported.id());
		reward.state = static_cast<int32_t>(reported.state());
		reward.rank = row.rank;
		reward.score = row.score;
		reward.type = row.type;
		// emplace keeps the first report of an id; a repeated id is dropped.
		rewardStates.emplace(reward.id, std::move(reward));
	}

	rewardRows.clear();
	for(const auto &entry : table.GetRewards())
	{
		const Rewardlist &row = entry.second;
		// State and rank stay 0 in these rows; a row's real state has to be looked up in
		// rewardStates.
		Reward reward;
		reward.id = row.id;
		reward.itemId = row.reward_id;
		reward.count = row.reward_num;
		reward.des = row.des;
		reward.title = row.title;
		reward.score = row.score;
		reward.type = row.type;
		reward.icon = CailiaoItemsConfig::GetInstance()->FindItem(static_cast<uint32_t>(row.reward_id)).icon;
		rewardRows.push_back(std::move(reward));
	}
	if(ArenaView *open = OpenArena())
		open->ShowRewardPanel();
}

// On success the items go into the bag, the state and score are adjusted locally, and the panel is
// redrawn last so that it shows the result. An exchange row of score 200 takes a score of 300 to
// 100 and one of 150 to 0; a negative row score takes nothing.
void XianZhanLogic::receiveResult(const Common::MsgArenaGetRewardRsp &msg)
{
	if(!msg.has_rcode())
	{
		eng::log("arena: a reward reply without its result, ignored");
		return;
	}
	if(msg.rcode() == 1 || msg.rcode() == 2)
	{
		LayoutFill::Notice("SCORE_LESS");
		return;
	}
	if(msg.rcode() != 0)
	{
		LayoutFill::Notice("REWARD_LINGQU");
		return;
	}

	for(const Common::StItemObj &item : msg.items())
		BagLogic::GetInstance()->increaseMaterial(StackOf(item));
	// Uses find rather than operator[], which would add a blank entry for an id the server never
	// reported.
	auto claimed = rewardStates.find(rewardInProgress);
	if(claimed != rewardStates.end())
		claimed->second.state = 1;
	// An exchange spent the row's score; the reply does not say how much is left.
	for(const Reward &row : rewardRows)
		if(row.id == rewardInProgress && ReceiveKindOf(row) == ExchangeReward)
			score -= std::min(score, static_cast<uint32_t>(std::max(0, row.score)));
	LayoutFill::Notice("LINGQU_SUCCEED");
	if(ArenaView *open = OpenArena())
	{
		open->updatePlayerInfo();
		open->ShowRewardPanel();
	}
}

void XianZhanLogic::lookResult(const Common::MsgSocialViewSquadRsp &msg)
{
	if(!msg.has_res())
	{
		eng::log("arena: a line-up reply without its result, ignored");
		return;
	}
	// This refusal has its own notice. It is non-zero too, so the next test still ends the
	// handling; other non-zero results end there silently.
	if(msg.res() == CannotSee)
		LayoutFill::Notice("CANNOT_SEE");
	if(msg.res() != 0)
		return;

	// An empty line-up empties the viewer too.
	lineup.clear();
	for(const Common::StCardInfo &record : msg.cardlist())
	{
		// The uid and fight values belong to the whole message and are repeated in each card's
		// entry, so an empty line-up carries neither.
		Lineup entry;
		entry.uid = msg.uid();
		entry.fight = msg.fight();
		entry.card.paseMsg(record);
		lineup.push_back(std::move(entry));
	}
	// The stored line-up has already been replaced by now, even if there is no panel to show it.
	LineupHost *host = HostOf(lookSource);
	if(!host)
	{
		eng::log("arena: no panel open for the line-up of source %d, not shown", lookSource);
		return;
	}
	eng::RefPtr<LookInfo> viewer = LookInfo::create(lineup);
	if(viewer)
		host->showLineup(viewer.get());
}

// receiveResult takes score off for the rows reported here as exchanges, so a new reward type
// would cost score until it is told apart here.
int XianZhanLogic::ReceiveKindOf(const Reward &reward)
{
	return reward.type == Rewardlist::RankReward ? ClaimReward : ExchangeReward;
}

std::string XianZhanLogic::getCardbgPath(int quality)
{
	switch(quality)
	{
	case 1:
		return "ui/common/card_white.png";
	case 2:
		return "ui/common/card_green.png";
	case 3:
		return "ui/common/card_blue.png";
	case 4:
		return "ui/common/card_purple.png";
	default:
		return std::string();
	}
}
