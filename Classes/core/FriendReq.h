#pragma once

#include <cstdint>
#include <string>

namespace Common {
class StFriendReq;
class StOneFriend;
}

// A friend or a pending friend request (the server sends both with the same
// fields). Kept in PlayerCard::friendMap or PlayerCard::friendReqMap under
// the role id.
class FriendReq
{
public:
	void paseMsg(const Common::StOneFriend &msg);
	void paseMsg(const Common::StFriendReq &msg);

	uint32_t id = 0;
	uint32_t time = 0;
	std::string name;
	uint32_t lv = 0;
	// The card kind shown as the player's head.
	uint32_t cid = 0;
	uint32_t fighting = 0;
};
