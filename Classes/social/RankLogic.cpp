#include "Classes/social/RankLogic.h"

#include "Classes/core/NetManager.h"

#include "Cmd.CS.pb.h"

#include <memory>

namespace {

std::unique_ptr<RankLogic> &Instance()
{
	static std::unique_ptr<RankLogic> instance;
	return instance;
}

} // namespace

RankLogic *RankLogic::GetInstance()
{
	std::unique_ptr<RankLogic> &instance = Instance();
	if(!instance)
		instance.reset(new RankLogic());
	return instance.get();
}

void RankLogic::Destroy()
{
	Instance().reset();
}

void RankLogic::reqRankList()
{
	currentPage = 1;
	auto request = std::make_unique<Common::ViewRankReq>();
	request->set_page(currentPage);
	NetManager::GetInstance()->sendMsg(Common::MSG_VIEWRANKREQ, std::move(request));
}
