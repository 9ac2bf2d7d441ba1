#include "Classes/social/SocialFeature.h"

#include "Classes/core/HubLinks.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/social/EnyuanLogic.h"
#include "Classes/social/EventLinks.h"
#include "Classes/social/RankLogic.h"
#include "Classes/social/XianZhanLogic.h"

#include <algorithm>

namespace {

constexpr const char *Arena = "Arena";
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

// The arena opens from level 2; an arena fight returns to the hub through
// the same entry, gate included.
HubEntry ArenaEntry()
{
	return HubEntry::Action(Arena).FromLevel(2, "XIANZHAN_LV");
}

} // namespace

namespace SocialFeature {

void AddReplyRows(NetManager &net)
{
	EventLinks::AddReplyRows(net);
}

void Link(HubLinks &links)
{
	links.SetAction(Arena, [] { XianZhanLogic::GetInstance()->RequestRank(); });
	links.SetAction(Friends, [] { EnyuanLogic::GetInstance()->RequestSocial(); });
	links.SetAction(Mail, [] { EnyuanLogic::GetInstance()->RequestEmail(); });
	links.SetAction(Rankings, [] { RankLogic::GetInstance()->reqRankList(); });
	links.AddHubRow("btn_xianzhan", ArenaEntry());
	links.AddHubRow("btn_email", HubEntry::Action(Mail));
	links.AddHubRow("btn_enyuan", HubEntry::Action(Friends));
	links.AddHubRow("btn_rank", HubEntry::Action(Rankings));
	EventLinks::Link(links);
	links.AddHubRow("btn_colorful_gift", HubEntry::Panel(LAYER_COLOR_GIFT, 100), 6);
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
