#include "Classes/social/XianZhanLogic.h"

#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"

#include "Cmd.CS.pb.h"

#include <memory>

namespace {

std::unique_ptr<XianZhanLogic> &Instance()
{
	static std::unique_ptr<XianZhanLogic> instance;
	return instance;
}

} // namespace

XianZhanLogic *XianZhanLogic::GetInstance()
{
	std::unique_ptr<XianZhanLogic> &instance = Instance();
	if(!instance)
		instance.reset(new XianZhanLogic());
	return instance.get();
}

void XianZhanLogic::Destroy()
{
	Instance().reset();
}

void XianZhanLogic::RequestRank()
{
	auto request = std::make_unique<Common::MsgArenaListReq>();
	request->set_roleid(PlayerCard::GetAttribute()->playerid);
	NetManager::GetInstance()->sendMsg(Common::MSG_ARENA_LIST_REQ, std::move(request));
}
