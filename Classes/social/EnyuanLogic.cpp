#include "Classes/social/EnyuanLogic.h"

#include "Classes/core/BattleStart.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/SystemLayer.h"
#include "Classes/social/FightSides.h"
#include "engine/base/Log.h"

#include "Cmd.CS.pb.h"

#include <memory>

namespace {

// The mail request's operation that lists the mail box.
constexpr uint32_t ListMail = 3;

} // namespace

void EnyuanLogic::RequestSocial()
{
	NetManager::GetInstance()->sendMsg(Common::MSG_SOCIAL_GET_RELATON_REQ,
		std::make_unique<Common::MsgSocialGetRelationReq>());
}

void EnyuanLogic::RequestEmail()
{
	auto request = std::make_unique<Common::MsgPushInfoReq>();
	request->set_idxmail(static_cast<int32_t>(PlayerCard::GetAttribute()->idxmail));
	request->set_opflag(ListMail);
	NetManager::GetInstance()->sendMsg(Common::MSG_PUSH_INFO_REQ, std::move(request));
}

void EnyuanLogic::RequestAddfriend(uint32_t roleid)
{
	auto request = std::make_unique<Common::MsgSocialAddFriendReq>();
	request->set_roleid(roleid);
	NetManager::GetInstance()->sendMsg(Common::MSG_SOCIAL_ADD_FIREND_REQ, std::move(request));
}

void EnyuanLogic::RequestQiecuo(uint32_t roleid)
{
	auto request = std::make_unique<Common::MsgSocialFightReq>();
	request->set_roleid(roleid);
	NetManager::GetInstance()->sendMsg(Common::MSG_SOCIAL_FIGHT_REQ, std::move(request));
}

void EnyuanLogic::RequestQiecuoResult(const Common::MsgFightBeginNotify &msg)
{
	std::vector<Cards> own;
	std::vector<Cards> enemy;
	if(!TakeFightSides(msg.mycards(), msg.dstcards(), own, enemy, "spar"))
		return;
	// Nothing is won, and the hub reopens no panel afterwards.
	PlayerCard::GetAttribute()->FightQieCuo(own, enemy, msg.proc(), static_cast<int>(msg.result()), FIGHT_QIECUO);
}

void EnyuanLogic::RequestSocialActionResult(const Common::MsgSocailActionRsp &msg)
{
	if(!msg.has_msgtype() || !msg.has_res())
	{
		eng::log("social: an action reply without its request or result, ignored");
		return;
	}
	if(msg.msgtype() != Common::MSG_SOCIAL_ADD_FIREND_REQ)
		return;
	// A refused request is not announced as sent.
	if(msg.res() != 0)
	{
		eng::log("social: friend request refused (%u)", msg.res());
		return;
	}
	SystemLayer::GetInstance()->MsgBox("ADD_SENT", NetManager::NoticeTitle);
}
