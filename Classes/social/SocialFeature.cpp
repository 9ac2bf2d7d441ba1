#include "Classes/social/SocialFeature.h"

#include "Classes/core/HubLinks.h"
#include "Classes/social/EnyuanLogic.h"
#include "Classes/social/RankLogic.h"
#include "Classes/social/XianZhanLogic.h"

namespace SocialFeature {

void AddReplyRows(NetManager &)
{
}

void Link(HubLinks &links)
{
	links.SetAction(HubAction::Arena, [] { XianZhanLogic::GetInstance()->RequestRank(); });
	links.SetAction(HubAction::Friends, [] { EnyuanLogic::GetInstance()->RequestSocial(); });
	links.SetAction(HubAction::Mail, [] { EnyuanLogic::GetInstance()->RequestEmail(); });
	links.SetAction(HubAction::Rankings, [] { RankLogic::GetInstance()->reqRankList(); });
}

void Reset()
{
	XianZhanLogic::Destroy();
	EnyuanLogic::Destroy();
	RankLogic::Destroy();
}

} // namespace SocialFeature
