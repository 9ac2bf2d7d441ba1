/*
 * Wires the social logics to the network and the hub. Replies are routed by message number to a
 * member function of the matching logic, and hub buttons are tied either to a panel or to a named
 * action that calls a logic. EventLinks joins in at each of the three entry points with its own
 * rows, links and reset.
 */
#include "Classes/social/SocialFeature.h"

#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PanelOf.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/social/EnyuanLogic.h"
#include "Classes/social/EventLinks.h"
#include "Classes/social/RankLogic.h"
#include "Classes/social/XianZhan.h"
#include "Classes/social/XianZhanLogic.h"

#include "Cmd.CS.pb.h"

#include <algorithm>

namespace {

// Each of these names is used twice in Link, once to set the action and once on the hub button.
// The two uses have to agree for a tap to reach its action.
constexpr const char *Friends = "Friends";
constexpr const char *Mail = "Mail";
constexpr const char *Rankings = "Rankings";

// The first-recharge gift's event id: once claimed, its button goes.
constexpr uint32_t FirstRechargeEvent = 19;

bool FirstRechargeClaimed()
{
	const std::vector<uint32_t> &claimed = PlayerCard::GetAttribute()->huodongs;
	return std::find(claimed.begin(), claimed.end(), FirstRechargeEvent) != claimed.end();
}

// A reply row that hands the reply to a logic's handler.
template <class Msg, class Logic>
void Row(NetManager &net, int cmd, void (Logic::*handler)(const Msg &))
{
	// The message type is deduced from the handler's parameter, so the number and the handler must
	// belong to the same reply. The logic is looked up when a reply arrives, so the row keeps no
	// pointer that Reset would leave dangling.
	net.On<Msg>(cmd, [handler](const Msg &msg) { (Logic::GetInstance()->*handler)(msg); });
}

} // namespace

namespace SocialFeature {

void AddReplyRows(NetManager &net)
{
	Row(net, Common::MSG_ARENA_LIST_RSP, &XianZhanLogic::RequestRankResult);
	Row(net, Common::MSG_ARENA_CHALLENGE_RSP, &XianZhanLogic::challengeReuslt);
	Row(net, Common::MSG_ARENA_SCORE_RSP, &XianZhanLogic::refreshResult);
	Row(net, Common::MSG_ARENA_REWARD_RSP, &XianZhanLogic::rewardResult);
	Row(net, Common::MSG_ARENA_GET_REWARD_RSP, &XianZhanLogic::receiveResult);
	Row(net, Common::MSG_SOCIAL_VIEW_SQUAD_RSP, &XianZhanLogic::lookResult);
	Row(net, Common::MSG_VIEWRANKRSP, &RankLogic::rspRankList);
	Row(net, Common::MSG_SOCIAL_FIGHT_RSP, &EnyuanLogic::RequestQiecuoResult);
	Row(net, Common::MSG_SOCIAL_ACTION_RSP, &EnyuanLogic::RequestSocialActionResult);
	EventLinks::AddReplyRows(net);
}

void Link(HubLinks &links)
{
	links.SetPanel(LAYER_XIANZHAN, PanelOf<XianZhan>(LAYER_XIANZHAN));
	// The key comes from the arena's own entry, the same one its hub button is given below.
	links.SetAction(XianZhanLogic::ArenaEntry().action, [] { XianZhanLogic::GetInstance()->RequestRank(); });
	links.SetAction(Friends, [] { EnyuanLogic::GetInstance()->RequestSocial(); });
	links.SetAction(Mail, [] { EnyuanLogic::GetInstance()->RequestEmail(); });
	links.SetAction(Rankings, [] { RankLogic::GetInstance()->reqRankList(); });
	links.AddHubRow("btn_xianzhan", XianZhanLogic::ArenaEntry());
	links.AddHubRow("btn_email", HubEntry::Action(Mail));
	links.AddHubRow("btn_enyuan", HubEntry::Action(Friends));
	links.AddHubRow("btn_rank", HubEntry::Action(Rankings));
	EventLinks::Link(links);
	links.AddHubRow("btn_colorful_gift", HubEntry::Panel(LAYER_COLOR_GIFT, 100), 6);
	// The function itself is passed, not its result, so the claimed list is read when the check is
	// called rather than at linking time.
	links.AddHubRow("btn_recharge_gift", HubEntry::Panel(LAYER_RECHARGE_GIFT, 100), HubRow::KeepTag,
		FirstRechargeClaimed);
}

void Reset()
{
	XianZhanLogic::Destroy();
	EnyuanLogic::Destroy();
	RankLogic::Destroy();
	EventLinks::Reset();
}

} // namespace SocialFeature
