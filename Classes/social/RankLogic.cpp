#include "Classes/social/RankLogic.h"

#include "Classes/core/NetManager.h"

#include "Cmd.CS.pb.h"

#include <memory>

void RankLogic::reqRankList()
{
	currentPage = 1;
	auto request = std::make_unique<Common::ViewRankReq>();
	request->set_page(currentPage);
	NetManager::GetInstance()->sendMsg(Common::MSG_VIEWRANKREQ, std::move(request));
}
