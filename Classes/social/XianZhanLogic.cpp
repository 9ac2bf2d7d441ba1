#include "Classes/social/XianZhanLogic.h"

#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"

#include "Cmd.CS.pb.h"

#include <memory>

void XianZhanLogic::RequestRank()
{
	auto request = std::make_unique<Common::MsgArenaListReq>();
	request->set_roleid(PlayerCard::GetAttribute()->playerid);
	NetManager::GetInstance()->sendMsg(Common::MSG_ARENA_LIST_REQ, std::move(request));
}
