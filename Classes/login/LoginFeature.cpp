#include "Classes/login/LoginFeature.h"

#include "Classes/core/HubLinks.h"
#include "Classes/login/LoadingScene.h"
#include "Classes/login/LoginLogic.h"
#include "Classes/login/MainScene.h"

namespace LoginFeature {

eng::RefPtr<eng::Scene> FirstScene()
{
	return LoadingScene::scene();
}

void AddReplyRows(NetManager &net)
{
	LoginLogic::Register(net);
}

void Link(HubLinks &links)
{
	links.SetHubFactory([] { return eng::RefPtr<Hub>(MainScene::scene()); });
}

void Reset()
{
	LoginLogic::Destroy();
}

} // namespace LoginFeature
