#pragma once

#include "Classes/core/LogicInstance.h"

class NetManager;

namespace Common {
class MsgGmCommandRsp;
}

// The recruiting logic: asks for the recruiting countdowns, and shows the
// answer to the hub's GM command. Its replies find the hub they open on or
// redraw when they arrive (Hub::Current). One instance for the process; main
// thread only.
class PubLogic : public LogicInstance<PubLogic>
{
	friend class LogicInstance<PubLogic>;

public:
	// Adds the rows of the replies this logic handles.
	static void Register(NetManager &net);

	// Sends the countdown request; its reply opens the recruiting panel.
	void requestPubCD();
	// The GM command's answer, in the message box.
	void requestGMresult(const Common::MsgGmCommandRsp &msg);

private:
	PubLogic() = default;
};
