/*
 * Connects the login screen, the server replies and the hub scene to the rest of the program
 * through plain functions that forward to LoadingScene, LoginLogic and MainScene.
 */
#include "Classes/login/LoginFeature.h"

#include "Classes/core/HubLinks.h"
#include "Classes/core/NetManager.h"
#include "Classes/login/LoadingScene.h"
#include "Classes/login/LoginLogic.h"
#include "Classes/login/MainScene.h"

#include "Cmd.CS.pb.h"

namespace {

constexpr const char *GmCommand = "GmCommand";

} // namespace

namespace LoginFeature {

eng::RefPtr<eng::Scene> FirstScene()
{
	return LoadingScene::scene();
}

void AddReplyRows(NetManager &net)
{
	LoginLogic::Register(net);
	net.On<Common::MsgGmCommandRsp>(Common::MSG_GM_COMMAND_RSP, &MainScene::requestGMresult);
}

void Link(HubLinks &links)
{
	links.SetHubFactory([] { return eng::RefPtr<eng::Scene>(MainScene::scene()); });
	// The hub's own button: the GM command typed beside it.
	links.SetAction(GmCommand, [] {
		// The running hub may be of another type or absent; the cast then gives null and the
		// command is dropped.
		if(auto *hub = dynamic_cast<MainScene *>(Hub::Running()))
			hub->GMorder(nullptr);
	});
	links.AddHubRow("btn_add_energy", HubEntry::Action(GmCommand));
}

void Reset()
{
	LoginLogic::Destroy();
}

} // namespace LoginFeature
