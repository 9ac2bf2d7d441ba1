#pragma once

#include "Classes/core/LogicInstance.h"

// The arena's logic: asks for the arena list; the reply opens the arena
// panel on the hub found when it arrives (Hub::Current). One instance for
// the process; main thread only.
class XianZhanLogic : public LogicInstance<XianZhanLogic>
{
	friend class LogicInstance<XianZhanLogic>;

public:
	// Sends the arena list request for the signed-in player.
	void RequestRank();

private:
	XianZhanLogic() = default;
};
