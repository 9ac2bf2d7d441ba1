#include "Classes/core/FriendReq.h"

#include "Data.Struct.pb.h"

namespace {
// The two server records differ only in their type.
template <class Msg>
void Take(FriendReq &out, const Msg &msg)
{
	out.id = msg.id();
	out.time = msg.time();
	out.name = msg.name();
	out.lv = msg.lv();
	out.cid = msg.cid();
	out.fighting = msg.fighting();
}
}

void FriendReq::paseMsg(const Common::StOneFriend &msg)
{
	Take(*this, msg);
}

void FriendReq::paseMsg(const Common::StFriendReq &msg)
{
	Take(*this, msg);
}
