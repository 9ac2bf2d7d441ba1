#pragma once

class MainScene;
class NetManager;

namespace Common {
class MsgGmCommandRsp;
}

// The recruiting logic: asks for the recruiting countdowns, and serves two
// hub needs besides: the registered hub (whose top bar the balance refresh
// redraws) and the answer to the hub's GM command. One instance for the
// process; main thread only.
class PubLogic
{
public:
	static PubLogic *GetInstance();
	// Drops the instance; for tests.
	static void Destroy();
	// Adds the rows of the replies this logic handles.
	static void Register(NetManager &net);

	// Sends the countdown request; its reply opens the recruiting panel.
	void requestPubCD();
	// The GM command's answer, in the message box.
	void requestGMresult(const Common::MsgGmCommandRsp &msg);

	// The hub registers while it exists. Clearing forgets only the hub
	// given (or any, null), so an older hub never clears a newer one.
	void mainTopubLogic(MainScene *hub) { mainScene = hub; }
	void removepubLogic(MainScene *hub = nullptr);
	MainScene *getMainScene() const { return mainScene; }

private:
	PubLogic() = default;

	MainScene *mainScene = nullptr;
};
