#include "Classes/social/EnyuanLogic.h"

#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"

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
