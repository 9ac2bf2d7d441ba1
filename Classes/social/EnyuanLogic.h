#pragma once

#include "Classes/core/LogicInstance.h"

#include <cstdint>

namespace Common {
class MsgFightBeginNotify;
class MsgSocailActionRsp;
} // namespace Common

// Friends, spars and mail: asks for the player's relations and mail box,
// sends friend requests and spars, plays the spar's fight and announces the
// outcome of a social action. One instance for the process; main thread only.
class EnyuanLogic : public LogicInstance<EnyuanLogic>
{
	friend class LogicInstance<EnyuanLogic>;

public:
	// The friends, requests and enemies.
	void RequestSocial();
	// The mail box from the player's mail index on.
	void RequestEmail();
	// A friend request to the role.
	void RequestAddfriend(uint32_t roleid);
	// A spar with the role: a fight without rewards.
	void RequestQiecuo(uint32_t roleid);

	// Reply 3045: the spar's fight, played with no panel to come back to.
	void RequestQiecuoResult(const Common::MsgFightBeginNotify &msg);
	// Reply 3046: the outcome of a social action, by the request it answers.
	void RequestSocialActionResult(const Common::MsgSocailActionRsp &msg);

private:
	EnyuanLogic() = default;
};
