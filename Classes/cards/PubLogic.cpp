#include "Classes/cards/PubLogic.h"

#include "Classes/core/LanguageConfig.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/SystemLayer.h"

#include "Cmd.CS.pb.h"

#include <memory>

void PubLogic::Register(NetManager &net)
{
	net.On<Common::MsgGmCommandRsp>(Common::MSG_GM_COMMAND_RSP,
		[](const Common::MsgGmCommandRsp &msg) { PubLogic::GetInstance()->requestGMresult(msg); });
}

void PubLogic::requestPubCD()
{
	NetManager::GetInstance()->sendMsg(Common::MSG_VIEW_RECRUIT_REQ, std::make_unique<Common::MsgViewRecruitReq>());
}

void PubLogic::requestGMresult(const Common::MsgGmCommandRsp &msg)
{
	const char *key = msg.res() != 0 ? "GM_ERROR" : "GM_SUCCEED";
	SystemLayer::GetInstance()->MsgBox(LanguageConfig::GetInstance()->FindLang(key), NetManager::NoticeTitle);
}
