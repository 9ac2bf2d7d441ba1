#include "Classes/social/EnyuanLogic.h"

#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"

#include "Cmd.CS.pb.h"

#include <memory>

namespace {

std::unique_ptr<EnyuanLogic> &Instance()
{
	static std::unique_ptr<EnyuanLogic> instance;
	return instance;
}

// The mail request's operation that lists the mail box.
constexpr uint32_t ListMail = 3;

} // namespace

EnyuanLogic *EnyuanLogic::GetInstance()
{
	std::unique_ptr<EnyuanLogic> &instance = Instance();
	if(!instance)
		instance.reset(new EnyuanLogic());
	return instance.get();
}

void EnyuanLogic::Destroy()
{
	Instance().reset();
}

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
