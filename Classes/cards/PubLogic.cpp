#include "Classes/cards/PubLogic.h"

#include "Classes/core/NetManager.h"

#include "Cmd.CS.pb.h"

#include <memory>

void PubLogic::requestPubCD()
{
	NetManager::GetInstance()->sendMsg(Common::MSG_VIEW_RECRUIT_REQ, std::make_unique<Common::MsgViewRecruitReq>());
}
